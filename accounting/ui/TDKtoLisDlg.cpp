#include "accounting/ui/TDKtoLisDlg.h"
#include "accounting/DatevKontenrahmen.h"
#include "accounting/ui/TDKtoEdDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TQRDPrWasDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kHilfe = 312;
const QString kAuswahl = QStringLiteral("&Auswahl");
}

TDKtoLisDlg::TDKtoLisDlg(Database& db, QWidget* parent)
    : Nummernlistendialog(QStringLiteral("DKtoLisDlg"), QStringLiteral("DATEV-Kontenrahmen"), parent)
    , m_db(db)
{
    auto* bar = leiste();
    m_ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("A&uswahl"), QKeySequence(QStringLiteral("Ctrl+U")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    auto* neu = addBarButton(bar, this, QStringLiteral("BNeuKtoBtn"), QStringLiteral("&Neues Konto"), QKeySequence(QStringLiteral("Ctrl+N")));
    auto* bearbeiten = addBarButton(bar, this, QStringLiteral("BEditBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    auto* loeschen = addBarButton(bar, this, QStringLiteral("BDelBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    auto* drucken = addBarButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    hauptlayout()->addWidget(new QLabel(QStringLiteral("Liste der Konten:"), this));
    listeAnlegen(QStringLiteral("cxGridDKtoList"),
                 {QStringLiteral("Kto.-Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Art"), QStringLiteral("Finanzkonto")}, 1);
    connect(m_ok, &QPushButton::clicked, this, &TDKtoLisDlg::OKBtnClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(neu, &QPushButton::clicked, this, &TDKtoLisDlg::BNeuKtoBtnClick);
    connect(bearbeiten, &QPushButton::clicked, this, &TDKtoLisDlg::BEditBtnClick);
    connect(loeschen, &QPushButton::clicked, this, &TDKtoLisDlg::BDelBtnClick);
    connect(drucken, &QPushButton::clicked, this, &TDKtoLisDlg::PrintBtnClick);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TDKtoLisDlg::doppelklick);
    TVars::ApplyVistaLook(this);
    TVarsMessages::ApplySizeRules(this, QSize(723, 544));
    TVarsMessages::LoadFormPos(QStringLiteral("DKtoLisDlg"), this);
}

TDKtoLisDlg::~TDKtoLisDlg()
{
    TVarsMessages::SaveFormPos(QStringLiteral("DKtoLisDlg"), this);
}

bool TDKtoLisDlg::Execute()
{
    if (Auswahlmodus)
        m_ok->setText(kAuswahl);
    return exec() == QDialog::Accepted;
}

void TDKtoLisDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_editor)
        m_editor = new TDKtoEdDlg(m_db, this);
    ListeLaden(Vorgabe);
}

void TDKtoLisDlg::ListeLaden(int knr)
{
    setWindowTitle(DatevKontenrahmen::titel(Klasse));
    const int alt = knr == -1 ? aktuell() : knr;
    Query q(m_db, DatevKontenrahmen::fuerKlasse(Klasse).auswahl);
    q.exec();
    QList<Zeile> zeilen;
    while (q.next()) {
        const int nr = q.value(QStringLiteral("KNR")).toInt();
        zeilen.append({nr, {QString::number(nr), q.value(QStringLiteral("KONTO")).toString(), q.value(QStringLiteral("ART")).toString(),
                            q.value(QStringLiteral("FINANZ")).toString() == QLatin1String("J") ? QStringLiteral("J") : QString()}});
    }
    zeilenSetzen(zeilen, alt);
}

void TDKtoLisDlg::OKBtnClick()
{
    Gewaehlt = aktuell();
    accept();
}

void TDKtoLisDlg::BNeuKtoBtnClick()
{
    if (!m_editor)
        m_editor = new TDKtoEdDlg(m_db, this);
    m_editor->Klasse = Klasse;
    if (m_editor->Neu())
        ListeLaden(m_editor->knr());
}

void TDKtoLisDlg::BEditBtnClick()
{
    if (leerGemeldet())
        return;
    if (!m_editor)
        m_editor = new TDKtoEdDlg(m_db, this);
    m_editor->Klasse = Klasse;
    const int knr = aktuell();
    if (m_editor->Bearbeiten(knr))
        ListeLaden(knr);
}

void TDKtoLisDlg::BDelBtnClick()
{
    if (leerGemeldet())
        return;
    const int knr = aktuell();
    if (MsgDlg(QStringLiteral("Konto \"") + QString::number(knr) + QStringLiteral("\" wirklich löschen?"), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    try {
        DatevKontenrahmen::loeschen(m_db, knr);
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
    }
    ListeLaden(-1);
}

void TDKtoLisDlg::doppelklick()
{
    if (m_ok->text() == kAuswahl)
        OKBtnClick();
    else
        BEditBtnClick();
}

void TDKtoLisDlg::PrintBtnClick()
{
    auto zeilen = std::make_shared<report::ReportRows>(
        QStringList{QStringLiteral("KNR"), QStringLiteral("KONTO"), QStringLiteral("ART"), QStringLiteral("FINANZ")});
    for (int r = 0; r < m_grid->rowCount(); ++r)
        zeilen->append({m_grid->item(r, 0)->data(Qt::UserRole), m_grid->item(r, 1)->text(), m_grid->item(r, 2)->text(),
                        m_grid->item(r, 3)->text()});
    report::Berichtstexte.BerichtTitel = windowTitle();
    const report::ReportBinder binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("DATEVS04"), zeilen.get()); };
    if (berichtDrucken) {
        berichtDrucken(QStringLiteral("DKtoLisEdDlg"), binder);
        return;
    }
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    QRDPrWasDlg->SetBerichtTyp(QStringLiteral("DKtoLisEdDlg"), binder);
    QRDPrWasDlg->exec();
}

}
