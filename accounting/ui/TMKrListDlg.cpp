#include "accounting/ui/TMKrListDlg.h"
#include "accounting/KontenListe.h"
#include "accounting/Musterkontenrahmen.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/DbError.h"
#include "core/ui/DialogBar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kHilfe = 11;
}

std::optional<QString> nameAbfragen(QWidget* parent, const QString& titel, const QString& label, const QString& vorgabe)
{
    bool ok = false;
    const QString s = QInputDialog::getText(parent, titel, label, QLineEdit::Normal, vorgabe, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

TMKrListDlg::TMKrListDlg(Database& db, TKtoAuswDlg* picker, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_picker(picker)
{
    setObjectName(QStringLiteral("MKrListDlg"));
    setWindowTitle(QStringLiteral("Musterkontenrahmen"));
    setMinimumSize(718, 538);
    setMaximumSize(2048, 2048);
    nameEingeben = [this](const QString& t, const QString& l, const QString& v) { return nameAbfragen(this, t, l, v); };
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswahl"));
    m_abbruch = addBarButton(bar, this, QStringLiteral("AbbruchBtn"), QStringLiteral("&Abbruch"));
    m_bearbeiten = addBarButton(bar, this, QStringLiteral("BearbeitenBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    m_loeschen = addBarButton(bar, this, QStringLiteral("LoeschenBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    m_umbenennen = addBarButton(bar, this, QStringLiteral("UmbenennenBtn"), QStringLiteral("&Umbenennen"), QKeySequence(QStringLiteral("Ctrl+U")));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HilfeBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    main->addLayout(bar);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MusterGrid"));
    m_grid->setColumnCount(1);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Name")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(40);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    main->addWidget(m_grid, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setFrameShape(QFrame::StyledPanel);
    main->addWidget(m_status);

    connect(m_ok, &QPushButton::clicked, this, &TMKrListDlg::okClick);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_bearbeiten, &QPushButton::clicked, this, &TMKrListDlg::bearbeitenClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TMKrListDlg::loeschenClick);
    connect(m_umbenennen, &QPushButton::clicked, this, &TMKrListDlg::umbenennenClick);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TMKrListDlg::doppelklick);
    TVars::ApplyVistaLook(this);
}

bool TMKrListDlg::Execute()
{
    m_bearbeiten->setVisible(Verwalten);
    m_loeschen->setVisible(Verwalten);
    m_umbenennen->setVisible(Verwalten);
    m_abbruch->setVisible(!Verwalten);
    m_ok->setText(Verwalten ? QStringLiteral("&Zurück") : QStringLiteral("&Auswahl"));
    laden();
    return exec() == QDialog::Accepted;
}

void TMKrListDlg::laden()
{
    const int alt = aktuell();
    const QList<Musterkontenrahmen::Eintrag> l = Musterkontenrahmen(m_db).liste(Land);
    m_grid->setRowCount(int(l.size()));
    int zeile = 0;
    for (int r = 0; r < l.size(); ++r) {
        auto* item = new QTableWidgetItem(QIcon::fromTheme(QStringLiteral("x-office-document-template")), l[r].name);
        item->setData(Qt::UserRole, l[r].mkrnr);
        m_grid->setItem(r, 0, item);
        if (l[r].mkrnr == alt)
            zeile = r;
    }
    if (!l.isEmpty())
        m_grid->selectRow(zeile);
    m_status->setText(QStringLiteral(" Anzahl: ") + QString::number(l.size()));
}

int TMKrListDlg::aktuell() const
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_grid->rowCount() || !m_grid->item(r, 0))
        return m_grid->rowCount() > 0 && m_grid->item(0, 0) ? m_grid->item(0, 0)->data(Qt::UserRole).toInt() : -1;
    return m_grid->item(r, 0)->data(Qt::UserRole).toInt();
}

QString TMKrListDlg::aktuellerName() const
{
    const int r = m_grid->currentRow() >= 0 ? m_grid->currentRow() : 0;
    return m_grid->item(r, 0) ? m_grid->item(r, 0)->text() : QString();
}

void TMKrListDlg::okClick()
{
    GewaehltMKRNR = aktuell();
    if (!Verwalten && GewaehltMKRNR == -1) {
        MsgDlg(Musterkontenrahmen::kMsgKeinMuster, MsgKind::Information);
        return;
    }
    accept();
}

void TMKrListDlg::doppelklick()
{
    if (Verwalten)
        bearbeitenClick();
    else
        okClick();
}

void TMKrListDlg::bearbeitenClick()
{
    const int mkrnr = aktuell();
    if (mkrnr == -1) {
        if (Vars)
            MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
        return;
    }
    if (!m_picker)
        return;
    TKtoAuswDlg& d = *m_picker;
    // The picker in template mode on STAMMKTO; every setting goes back afterwards,
    // so that the next caller sees the accounts of its house.
    struct Zuruecksetzen {
        TKtoAuswDlg& d;
        int onr, knr, art;
        QString titel;
        bool baum;
        ~Zuruecksetzen()
        {
            d.StammKtoModus = false;
            d.setOKCaption(QStringLiteral("&Auswahl"));
            d.setWindowTitle(titel);
            d.setBaumansicht(baum);
            d.AktONR = onr;
            d.AktKNR = knr;
            d.Auswahlart = art;
            if (!d.liste().aufKontenZurueck())
                MsgDlg(QStringLiteral("Ein Fehler ist aufgetreten. Bitte Domvira neu starten!"), MsgKind::Error);
        }
    } z{d, d.AktONR, d.AktKNR, d.Auswahlart, d.windowTitle(), d.baumansicht()};
    if (Vars)
        Vars->LoadUmlageschluessel(mkrnr, true, m_db);
    d.AktONR = mkrnr;
    d.AktKNR = -1;
    d.StammKtoModus = true;
    d.Auswahlart = 0;
    d.setWindowTitle(QStringLiteral("Musterkontenrahmen ") + aktuellerName());
    d.setBaumansicht(true);
    d.setOKCaption(QStringLiteral("&Zurück"));
    try {
        d.Auswahl(2);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(windowTitle(), ex.message()), MsgKind::Error);
    }
}

void TMKrListDlg::umbenennenClick()
{
    const int mkrnr = aktuell();
    if (mkrnr == -1) {
        if (Vars)
            MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
        return;
    }
    const QString alt = aktuellerName();
    if (Musterkontenrahmen::mitgeliefert(mkrnr)) {
        MsgDlg(Musterkontenrahmen::umbenennenVerweigertText(alt), MsgKind::Information);
        return;
    }
    const auto neu = nameEingeben(QStringLiteral("Musterkontenrahmen"), QStringLiteral("Neuer Name:"), alt);
    if (!neu) {
        MsgDlg(Musterkontenrahmen::kMsgUmbenennenOhneName, MsgKind::Information);
        return;
    }
    if (neu->trimmed().isEmpty())
        return;
    try {
        Musterkontenrahmen(m_db).umbenennen(mkrnr, *neu);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Umbenennen"), ex.message()), MsgKind::Error);
    }
    laden();
}

void TMKrListDlg::loeschenClick()
{
    const int mkrnr = aktuell();
    if (mkrnr == -1) {
        if (Vars)
            MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
        return;
    }
    const QString name = aktuellerName();
    if (Musterkontenrahmen::mitgeliefert(mkrnr)) {
        MsgDlg(Musterkontenrahmen::loeschenVerweigertText(name), MsgKind::Information);
        return;
    }
    if (MsgDlg(Musterkontenrahmen::loeschenFrage(name), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    try {
        Musterkontenrahmen(m_db).loeschen(mkrnr);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Löschen"), ex.message()), MsgKind::Error);
    }
    laden();
}

}
