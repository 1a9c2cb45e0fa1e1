#include "masterdata/ui/TVerwListDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/GridSetupMenu.h"
#include "core/ui/TPasswordDlg.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/Verwaltungen.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TcrmVerwDatenDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TVerwListDlg::TVerwListDlg(Dataset& verwalter, TMitarbeiter_DM& mitarbeiterDm, QWidget* parent)
    : QDialog(parent)
    , m_ds(verwalter)
    , m_mitarbeiterDm(mitarbeiterDm)
    , m_db(verwalter.database())
{
    setObjectName(QStringLiteral("VerwListDlg"));
    setWindowTitle(QStringLiteral("Verwaltungen"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Verwaltung:"), this));
    m_neu = Fensterteile::barButton(bar, this, QStringLiteral("NeuBitBtn"), QStringLiteral("&Neu"));
    m_neu->setToolTip(QStringLiteral("Neue Verwaltung"));
    m_bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("EditBitBtn"), QStringLiteral("&Bearbeiten"));
    m_loeschen = Fensterteile::barButton(bar, this, QStringLiteral("DelBitBtn"), QStringLiteral("&Löschen"));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    m_abbruch->hide();

    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridVerwaltung"), m_ds);
    m_grid->setToolTip(QStringLiteral("Listeneinstellungen (auch rechte Maustaste auf Liste)"));
    Fensterteile::gridSetupVerbinden(m_grid);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_grid, 1);
    lay->addWidget(m_status);
    resize(760, 480);
    TVars::LoadFormPos(QStringLiteral("TVerwListDlg"), this);
    TVars::ApplySizeRules(this, QSize(640, 480));
    TVars::ApplyVistaLook(this);
    TVars::LoadGridOptions(m_grid);

    VerwDatenDlg = new TcrmVerwDatenDlg(m_ds, m_mitarbeiterDm, this);
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { reject(); }));
    connect(m_neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuBitBtnClick(); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { EditBitBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DelBitBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(4); });
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] {
        if (auswahlModus())
            OKBtnClick();
        else
            EditBitBtnClick();
    }));
    Fensterteile::zeileVerbinden(m_grid, m_ds);
}

TVerwListDlg::~TVerwListDlg()
{
    TVars::SaveGridOptions(m_grid);
    TVars::SaveFormPos(QStringLiteral("TVerwListDlg"), this);
}

void TVerwListDlg::setBestaetigen(const QString& caption, bool abbruchZeigen)
{
    m_ok->setText(caption);
    m_abbruch->setVisible(abbruchZeigen);
    m_auswahl = abbruchZeigen;
}

bool TVerwListDlg::auswahlModus() const
{
    return m_auswahl;
}

int TVerwListDlg::aktuelleNr() const
{
    return m_ds.isEmpty() ? -1 : m_ds.value(QStringLiteral("NR")).toInt();
}

void TVerwListDlg::Positionieren(int nr)
{
    if (nr == -1 || !m_ds.isOpen()) {
        m_ds.close();
        m_ds.setSelectSql(QStringLiteral("select * from verwalter"));
        m_ds.open();
    }
    if (!m_ds.locate(QStringLiteral("NR"), nr) && !m_ds.isEmpty())
        m_ds.first();
}

void TVerwListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    StartVerwNr = VerwNr;
    AktGrid = m_grid;
    const QString aktuell = Vars ? Vars->VerwName + u' ' + Vars->VerwFirma : QString();
    m_status->setText(QStringLiteral(" Aktuell angemeldet: ") + MitarbeiterName + QStringLiteral(", ") + aktuell);
    Positionieren(Vars ? Vars->AktVerwNr : -1);
    Fensterteile::spaltenSetzen(m_grid, m_ds,
                                {{QStringLiteral("VERWNAME"), QStringLiteral("Name")},
                                 {QStringLiteral("VERWFIRMA"), QStringLiteral("Firma")},
                                 {QStringLiteral("VERWSTR"), QStringLiteral("Str.")},
                                 {QStringLiteral("VERWORT"), QStringLiteral("PLZ Ort")},
                                 {QStringLiteral("VERWTEL"), QStringLiteral("Tel.")},
                                 {QStringLiteral("VERWMOB"), QStringLiteral("Handy")}});
    m_grid->setFocus();
}

void TVerwListDlg::OKBtnClick()
{
    VerwNr = aktuelleNr();
    if (auswahlModus() && VerwNr != StartVerwNr) {
        const QString kennwort = m_ds.value(QStringLiteral("CPPW")).toString().trimmed();
        if (!kennwort.isEmpty()) {
            MsgDlg(QStringLiteral("Sie müssen das Kennwort des neu ausgewählten Verwalters eingeben, um das Objekt diesem "
                                  "Verwalter zuzuordnen."),
                   MsgKind::Information);
            TPasswordDlg dlg(this);
            if (!dlg.Abfrage(false, false, kennwort)) {
                MsgDlg(QStringLiteral("Das Objekt kann dem ausgewählten Verwalter nicht zugeordnet werden. Kennwort nicht "
                                      "eingegeben."),
                       MsgKind::Information);
                return;
            }
        }
    }
    accept();
}

void TVerwListDlg::NeuBitBtnClick()
{
    if (MsgDlg(Verwaltungen::kMsgNeu, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const int nr = Verwaltungen::neu(m_db);
    m_ds.refresh();
    m_ds.locate(QStringLiteral("NR"), nr);
    m_ds.edit();
    VerwDatenDlg->ErsterStart = false;
    if (VerwDatenDlg->exec() != QDialog::Accepted) {
        // The new administration goes again, with the staff assigned meanwhile.
        UnitOfWork uow(m_db);
        m_db.execute(QStringLiteral("delete from VERWALTER where NR=:NR"), {{QStringLiteral("NR"), nr}});
        uow.commit();
    }
    m_ds.refresh();
    Positionieren(nr);
    m_grid->setFocus();
}

void TVerwListDlg::globalAktualisieren()
{
    TcrmVerwDatenDlg::globalUebernehmen(m_ds);
}

void TVerwListDlg::EditBitBtnClick()
{
    Bearbeiten();
    m_grid->setFocus();
}

bool TVerwListDlg::Bearbeiten()
{
    if (m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return false;
    }
    const int nr = aktuelleNr();
    const int akt = Vars ? Vars->AktVerwNr : -1;
    if (!m_ds.value(QStringLiteral("CPPW")).toString().trimmed().isEmpty() && nr != akt && !AdminKennwortPruefen(m_db, this))
        return false;
    m_ds.edit();
    VerwDatenDlg->ErsterStart = false;
    const bool gespeichert = VerwDatenDlg->exec() == QDialog::Accepted;
    m_ds.refresh();
    Positionieren(nr);
    if (nr == akt)
        globalAktualisieren();
    return gespeichert;
}

void TVerwListDlg::DelBitBtnClick()
{
    if (m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int nr = aktuelleNr();
    const int akt = Vars ? Vars->AktVerwNr : -1;
    const QString gewaehlt = Verwaltungen::nameFirma(m_db, nr);
    switch (Verwaltungen::loeschenPruefen(m_db, nr, akt)) {
    case Verwaltungen::LoeschPruefung::NichtAngemeldet:
        MsgDlg(Verwaltungen::nichtAngemeldetText(Verwaltungen::nameFirma(m_db, akt), gewaehlt), MsgKind::Information);
        return;
    case Verwaltungen::LoeschPruefung::Einzige:
        MsgDlg(Verwaltungen::kMsgEinzige, MsgKind::Information);
        return;
    case Verwaltungen::LoeschPruefung::Erlaubt:
        break;
    }
    if (MsgDlg(Verwaltungen::loeschenFrage(gewaehlt), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    if (!Verwaltungen::loeschen(m_db, nr)) {
        MsgDlg(Verwaltungen::kMsgZugeordnet, MsgKind::Information);
        m_grid->setFocus();
        return;
    }
    MsgDlg(Verwaltungen::kMsgGeloescht, MsgKind::Information);
    m_ds.close();
    done(mrNo);
}

void TVerwListDlg::done(int r)
{
    m_mitarbeiterDm.VerwMitarbeiterIBQuery.close();
    QDialog::done(r);
}

}
