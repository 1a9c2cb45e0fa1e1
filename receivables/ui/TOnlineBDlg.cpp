#include "receivables/ui/TOnlineBDlg.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/MT940.h"
#include "receivables/Suchlauf.h"
#include "receivables/ui/OnlineBuchungsmodus.h"
#include "receivables/ui/OnlineListenModell.h"
#include "receivables/ui/TOnlBankAuswDlg.h"
#include "receivables/ui/TOnlBONRKNRZuDlg.h"
#include "receivables/ui/TOnlBankKasseDlg.h"
#include "receivables/ui/TOnlLernListDlg.h"
#include "receivables/Umsatzzeilen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace domv {

namespace {

const QString kFenster = QStringLiteral("TOnlineBDlg");

QLabel* ueberschrift(const QString& text, QWidget* parent, const QString& name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    return l;
}

QPushButton* klein(QWidget* parent, const QString& name, const QString& text, const QString& hinweis)
{
    QPushButton* b = Fensterteile::knopf(parent, name, text, hinweis);
    b->setFixedWidth(28);
    return b;
}

struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

}

TOnlineBDlg::TOnlineBDlg(Database& db, TDM_2& dm2, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_dm2(dm2)
    , m_ob(std::make_unique<OnlineBanking>(db, dm2.BankIBDataSet, dm2.MT940IBDataSet, dm2.OnlAktBuchIBDataSet))
{
    setObjectName(QStringLiteral("OnlineBDlg"));
    setWindowTitle(QStringLiteral("Banking Modul"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // Ribbon.
    auto* ribbon = new QTabWidget(this);
    ribbon->setObjectName(QStringLiteral("dxRibbon1"));
    auto* rseite = new QWidget(ribbon);
    auto* gruppen = new QHBoxLayout(rseite);
    gruppen->setContentsMargins(2, 2, 2, 2);
    QGroupBox* navigation = Fensterteile::ribbonGruppe(QStringLiteral("Navigation"), rseite, QStringLiteral("dxRibbonGroupNavigation"));
    m_zurueck = Fensterteile::ribbonKnopf(navigation, this, QStringLiteral("ZButton"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    m_weiter = Fensterteile::ribbonKnopf(navigation, this, QStringLiteral("WButton"), QStringLiteral("&Weiter"), QKeySequence(QStringLiteral("Ctrl+W")));
    QGroupBox* funktion = Fensterteile::ribbonGruppe(QStringLiteral("Funktion"), rseite, QStringLiteral("dxRibbonGroupFunktion"));
    m_drucken = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("PrintBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    m_lernen = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("LernEdBitBtn"), QStringLiteral("&Lerndatei bearbeiten"),
                                         QKeySequence(QStringLiteral("Ctrl+L")));
    m_beenden = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("CancelBtn"), QStringLiteral("Beenden"), QKeySequence(QStringLiteral("Ctrl+X")));
    QGroupBox* hilfe = Fensterteile::ribbonGruppe(QStringLiteral("Hilfe"), rseite, QStringLiteral("dxRibbonGroupHilfe"));
    m_hilfe = Fensterteile::ribbonKnopf(hilfe, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    for (QGroupBox* g : {navigation, funktion, hilfe})
        gruppen->addWidget(g);
    gruppen->addStretch();
    ribbon->addTab(rseite, QStringLiteral("Banking"));
    ribbon->setFixedHeight(ribbon->sizeHint().height());

    m_seiten = new QStackedWidget(this);
    m_seiten->setObjectName(QStringLiteral("Notebook1"));

    // ---- Page "Auswahl" -------------------------------------------------------------
    auto* auswahl = new QWidget(m_seiten);
    auswahl->setObjectName(QStringLiteral("Auswahl"));
    m_ueberschrift1 = ueberschrift(QStringLiteral("1. MT940 Kontoauszugsdatei(en) einlesen"), auswahl, QStringLiteral("Label1"));
    m_ueberschrift1->installEventFilter(this);

    m_verzeichnis = new QLabel(auswahl);
    m_verzeichnis->setObjectName(QStringLiteral("VerzLabel"));
    m_verzeichnis->setFrameShape(QFrame::StyledPanel);
    m_verzeichnis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_verzeichnisWahl = Fensterteile::knopf(auswahl, QStringLiteral("DirButton"), QStringLiteral("..."), QStringLiteral("Verzeichnis auswählen"));
    m_verzeichnisWahl->setFixedWidth(32);
    m_endung = new QComboBox(auswahl);
    m_endung->setObjectName(QStringLiteral("MT940EndungCBox"));
    m_endung->setEditable(true);
    m_endung->addItems({QStringLiteral(".txt"), QStringLiteral(".dat"), QStringLiteral(".sta"), QStringLiteral(".pcc"),
                        QStringLiteral(".xml"), QStringLiteral(".zip")});
    m_endung->setFixedWidth(80);
    m_endung->installEventFilter(this);
    m_endung->lineEdit()->installEventFilter(this);
    m_loeschen = new QCheckBox(QStringLiteral("MT940-Dateien nach dem Einlesen automatisch löschen"), auswahl);
    m_loeschen->setObjectName(QStringLiteral("Mt940DelCheckBox"));
    m_dateien = new QListWidget(auswahl);
    m_dateien->setObjectName(QStringLiteral("Mt940FilesCheckListBox"));
    m_dateien->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_alle = klein(auswahl, QStringLiteral("AlleMarkieren"), QStringLiteral("A"), QStringLiteral("Alle Dateien markieren"));
    m_keine = klein(auswahl, QStringLiteral("KeineMarkierenBitBtn"), QStringLiteral("K"), QStringLiteral("Keine Datei markieren"));
    m_dateienLoeschen = klein(auswahl, QStringLiteral("FileDelBitBtn"), QStringLiteral("L"), QStringLiteral("Markierte Dateien löschen"));

    auto* dateiKopf = new QGridLayout;
    dateiKopf->addWidget(new QLabel(QStringLiteral("Verzeichnis:"), auswahl), 0, 0);
    dateiKopf->addWidget(m_verzeichnis, 0, 1);
    dateiKopf->addWidget(m_verzeichnisWahl, 0, 2);
    dateiKopf->addWidget(new QLabel(QStringLiteral("Dateiendung:"), auswahl), 1, 0);
    auto* endungZeile = new QHBoxLayout;
    endungZeile->addWidget(m_endung);
    endungZeile->addWidget(m_loeschen);
    endungZeile->addStretch(1);
    dateiKopf->addLayout(endungZeile, 1, 1, 1, 2);
    dateiKopf->setColumnStretch(1, 1);
    auto* dateiKnoepfe = new QHBoxLayout;
    dateiKnoepfe->addWidget(new QLabel(QStringLiteral("Kontoauszugsdateien:"), auswahl));
    dateiKnoepfe->addStretch(1);
    dateiKnoepfe->addWidget(m_alle);
    dateiKnoepfe->addWidget(m_keine);
    dateiKnoepfe->addWidget(m_dateienLoeschen);
    auto* links = new QVBoxLayout;
    links->addLayout(dateiKopf);
    links->addLayout(dateiKnoepfe);
    links->addWidget(m_dateien, 1);

    m_banken = Fensterteile::grid(auswahl, QStringLiteral("BankcxGridDBTableView1"), m_dm2.BankIBDataSet);
    m_bankModell = OnlineListenModell::bankListe(m_banken, m_dm2.BankIBDataSet);
    Fensterteile::zeileVerbinden(m_banken, m_dm2.BankIBDataSet);
    Fensterteile::gridSetupVerbinden(m_banken);
    m_fortschrittText = new QLabel(auswahl);
    m_fortschrittText->setObjectName(QStringLiteral("LabelProgress"));
    m_fortschritt = new QProgressBar(auswahl);
    m_fortschritt->setObjectName(QStringLiteral("cxProgress"));
    m_fortschrittText->hide();
    m_fortschritt->hide();
    m_leeren = new QPushButton(QStringLiteral("leeren"), auswahl);
    m_leeren->setObjectName(QStringLiteral("Button1"));
    m_lerndateiLoeschen = new QPushButton(QStringLiteral("Lerndatei löschen"), auswahl);
    m_lerndateiLoeschen->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {m_leeren, m_lerndateiLoeschen}) {
        b->setAutoDefault(false);
        b->hide();
    }
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Bankkonten mit neuen Kontoauszügen oder ungebuchten Umsätzen:"), auswahl));
    rechts->addWidget(m_banken, 1);
    rechts->addWidget(m_fortschrittText);
    rechts->addWidget(m_fortschritt);
    auto* wartung = new QHBoxLayout;
    wartung->addStretch(1);
    wartung->addWidget(m_leeren);
    wartung->addWidget(m_lerndateiLoeschen);
    rechts->addLayout(wartung);

    auto* auswahlInhalt = new QHBoxLayout;
    auswahlInhalt->addLayout(links, 2);
    auswahlInhalt->addLayout(rechts, 5);
    auto* auswahlLayout = new QVBoxLayout(auswahl);
    auswahlLayout->addWidget(m_ueberschrift1);
    auswahlLayout->addLayout(auswahlInhalt, 1);

    // ---- Page "Verbuchen" -----------------------------------------------------------
    auto* verbuchen = new QWidget(m_seiten);
    verbuchen->setObjectName(QStringLiteral("Verbuchen"));
    QLabel* ueberschrift2 = ueberschrift(QStringLiteral("2. Kontoauszugsdaten verbuchen"), verbuchen, QStringLiteral("Label2"));
    m_bankKopf = new QLabel(verbuchen);
    m_bankKopf->setObjectName(QStringLiteral("Label7"));
    QFont fett = m_bankKopf->font();
    fett.setBold(true);
    m_bankKopf->setFont(fett);
    m_bankWechsel = new QPushButton(QStringLiteral("Bankkonto wechseln"), verbuchen);
    m_bankWechsel->setObjectName(QStringLiteral("BankWechselSpeedButton"));
    m_bankWechsel->setAutoDefault(false);
    auto* kopfZeile = new QHBoxLayout;
    kopfZeile->addWidget(m_bankKopf, 1);
    kopfZeile->addWidget(m_bankWechsel);

    Dataset& umsaetze = m_dm2.MT940IBDataSet;
    m_umsaetze = Fensterteile::grid(verbuchen, QStringLiteral("cxGrid1DBBandedTableView1"), umsaetze);
    auto* umsatzModell = new OnlineListenModell(umsaetze, m_umsaetze,
                                                {{QStringLiteral("STATUS"), QStringLiteral("Status"), 30},
                                                 {QStringLiteral("DATUM"), QStringLiteral("Datum"), 80},
                                                 {QStringLiteral("BETRAG"), QStringLiteral("Betrag"), 85},
                                                 {QStringLiteral("SH"), QStringLiteral("S/H"), 35},
                                                 {QStringLiteral("NAMEKUNDE"), QStringLiteral("Name"), 170},
                                                 {QStringLiteral("VERWKONTO"), QStringLiteral("Konto/BLZ Verw."), 150},
                                                 {QStringLiteral("UMSINFO"), QStringLiteral("Umsatz (GVC)"), 150},
                                                 {QStringLiteral("VZWECK1"), QStringLiteral("Verwendungszweck"), 320},
                                                 {QStringLiteral("BETRAGOPC"), QStringLiteral("Betrag OP"), 85, true},
                                                 {QStringLiteral("SHC"), QStringLiteral("S/H OP"), 25, true},
                                                 {QStringLiteral("KBEZ"), QStringLiteral("Konto"), 150, true},
                                                 {QStringLiteral("ONR"), QStringLiteral("Haus"), 45, true},
                                                 {QStringLiteral("KNRSTR"), QStringLiteral("Kto.-Nr."), 70, true},
                                                 {QStringLiteral("BKONTOSTRC"), QStringLiteral("Bank"), 80, true}});
    Dataset* u = &umsaetze;
    umsatzModell->anzeige = [u](int row, const QString& feld) -> std::optional<QString> {
        if (feld != u"VERWKONTO")
            return std::nullopt;
        const QString blz = u->value(row, QStringLiteral("VERWBLZ")).toString().trimmed();
        const QString konto = u->value(row, QStringLiteral("VERWKONTO")).toString().trimmed();
        return blz.isEmpty() ? konto : konto + u'/' + blz;
    };
    Fensterteile::zeileVerbinden(m_umsaetze, umsaetze);

    auto* zeilenKnoepfe = new QHBoxLayout;
    struct Knopf {
        const char* name;
        const char* text;
    };
    for (const Knopf& k : {Knopf{"BuchenBtn", "&Buchen"}, Knopf{"StapelBtn", " &Stapel buchen"},
                           Knopf{"SpaeterBitBtn", "Später &manuell buchen"}, Knopf{"BuchEdBitBtn", "Buchung ändern"},
                           Knopf{"DelUmsatzSButton", "Umsatz löschen"}}) {
        auto* b = new QPushButton(QString::fromUtf8(k.text), verbuchen);
        b->setObjectName(QLatin1String(k.name));
        b->setAutoDefault(false);
        zeilenKnoepfe->addWidget(b);
    }
    m_anzahl = new QLabel(verbuchen);
    m_anzahl->setObjectName(QStringLiteral("AnzUmsLabel"));
    auto* suchlaufOk = new QLabel(QStringLiteral("Suchlauf OK"), verbuchen);
    suchlaufOk->setObjectName(QStringLiteral("SuchlaufLabel"));
    m_kstand = new QLabel(verbuchen);
    m_kstand->setObjectName(QStringLiteral("KStandDomvLabel"));
    m_online = new QLabel(verbuchen);
    m_online->setObjectName(QStringLiteral("KStandOnlineLabel"));
    for (QLabel* l : {m_kstand, m_online}) {
        l->setFont(fett);
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    zeilenKnoepfe->addStretch(1);
    zeilenKnoepfe->addWidget(m_anzahl);
    zeilenKnoepfe->addSpacing(12);
    zeilenKnoepfe->addWidget(suchlaufOk);
    // the balances on a row of their own, so that the buttons keep their texts at the smallest width
    auto* zeileStand = new QHBoxLayout;
    zeileStand->addStretch(1);
    zeileStand->addWidget(new QLabel(QStringLiteral("Kontostand Domvira:"), verbuchen));
    zeileStand->addWidget(m_kstand);
    zeileStand->addSpacing(12);
    zeileStand->addWidget(new QLabel(QStringLiteral("Kontostand online:"), verbuchen));
    zeileStand->addWidget(m_online);

    Dataset& bearbeitet = m_dm2.OnlAktBuchIBDataSet;
    m_bearbeitet = Fensterteile::grid(verbuchen, QStringLiteral("cxGrid2DBTableView1"), bearbeitet);
    auto* bearbeitetModell = new OnlineListenModell(bearbeitet, m_bearbeitet,
                                                    {{QStringLiteral("STATUS"), QStringLiteral("Status"), 30},
                                                     {QStringLiteral("DATUM"), QStringLiteral("Datum"), 80},
                                                     {QStringLiteral("ONR"), QStringLiteral("Haus"), 45},
                                                     {QStringLiteral("KNRSTR"), QStringLiteral("Konto"), 80},
                                                     {QStringLiteral("BETRAG"), QStringLiteral("Betrag"), 85},
                                                     {QStringLiteral("SH"), QStringLiteral("S/H"), 35},
                                                     {QStringLiteral("MWST"), QStringLiteral("MwSt."), 50},
                                                     {QStringLiteral("BELNR"), QStringLiteral("Beleg"), 60},
                                                     {QStringLiteral("UMSINFO"), QStringLiteral("Umsatz (GVC)"), 150},
                                                     {QStringLiteral("TEXT"), QStringLiteral("Text"), 300}});
    Dataset* b = &bearbeitet;
    bearbeitetModell->bild = [b](int row, const QString& feld) {
        if (feld != u"STATUS")
            return QIcon();
        // Lines set aside for manual booking, and the booked ones.
        return QApplication::style()->standardIcon(b->value(row, feld).toInt() > 9999 ? QStyle::SP_MessageBoxWarning
                                                                                       : QStyle::SP_DialogApplyButton);
    };
    Fensterteile::zeileVerbinden(m_bearbeitet, bearbeitet);

    auto* oben = new QWidget(verbuchen);
    auto* obenLayout = new QVBoxLayout(oben);
    obenLayout->setContentsMargins(0, 0, 0, 0);
    obenLayout->addWidget(m_umsaetze, 1);
    obenLayout->addLayout(zeilenKnoepfe);
    obenLayout->addLayout(zeileStand);
    auto* teiler = new QSplitter(Qt::Vertical, verbuchen);
    teiler->setObjectName(QStringLiteral("cxSplitter1"));
    teiler->addWidget(oben);
    teiler->addWidget(m_bearbeitet);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 1);
    auto* verbuchenLayout = new QVBoxLayout(verbuchen);
    verbuchenLayout->addWidget(ueberschrift2);
    verbuchenLayout->addLayout(kopfZeile);
    verbuchenLayout->addWidget(teiler, 1);

    m_seiten->addWidget(auswahl);
    m_seiten->addWidget(verbuchen);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setFrameShape(QFrame::StyledPanel);

    auto* l = new QVBoxLayout(this);
    l->addWidget(ribbon);
    l->addWidget(m_seiten, 1);
    l->addWidget(m_status);

    resize(1003, 700);
    TVars::LoadFormSize(kFenster, this);
    TVars::ApplySizeRules(this, QSize(1003, 700));
    TVars::LoadGridOptions(m_banken);
    TVars::ApplyVistaLook(this);

    // The dialogs the window keeps for its life.
    m_bankAusw = new TOnlBankAuswDlg(*m_ob, this);
    m_ob->lerntexteLaden();
    m_suchlauf = std::make_unique<domv::Suchlauf>(db, Land);
    m_ob->suchlauf = [this](OnlineBanking& o) { Suchlauf(o); };
    m_zuordnung = new TOnlBONRKNRZuDlg(db, &m_ob->lerntexteBearbeiten(), m_suchlauf.get(), this);
    m_bankKasse = new TOnlBankKasseDlg(*m_ob, dm2, this);

    connect(m_weiter, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { WButtonClick(); }));
    connect(m_zurueck, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZButtonClick(); }));
    connect(m_beenden, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_hilfe, &QPushButton::clicked, this, [this] { showHelp(seite() == 0 ? 354 : 364); });
    connect(m_lernen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        TOnlLernListDlg dlg(m_db, this);
        dlg.exec();
    }));
    connect(m_bankWechsel, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BankWechselSpeedButtonClick(); }));
    connect(m_banken, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { WButtonClick(); }));
    buchenVerbinden();
    connect(m_verzeichnisWahl, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DirButtonClick(); }));
    connect(m_alle, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { alleMarkieren(true); }));
    connect(m_keine, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { alleMarkieren(false); }));
    connect(m_dateienLoeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DateienLoeschen(false); }));
    connect(m_dateien, &QListWidget::itemChanged, this, Fensterteile::geschuetzt(this, [this] {
        if (m_vorschauAktiv)
            DateienVorschau();
    }));
    connect(m_leeren, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { Button1Click(); }));
    connect(m_lerndateiLoeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { Button2Click(); }));
    connect(&umsaetze, &Dataset::currentChanged, this, [this](int) {
        if (seite() == 1 && m_ob->ShowKontoKopf())
            kopfZeigen(m_ob->UmsatzKopfZeigen());
    });
    zeilenaktionenVerbinden();
    SchalterSetzen();
}

TOnlineBDlg::~TOnlineBDlg()
{
    zeilenaktionenLoesen();
    TVars::SaveGridOptions(m_banken);
}

void TOnlineBDlg::umgebungUebernehmen()
{
    OnlineBanking& o = *m_ob;
    o.verwNr = Vars ? Vars->AktVerwNr : 0;
    o.alleObjekte = Vars && Vars->AlleObjekte != 0;
    o.land = Land;
    o.geldsymbol = Vars ? Vars->Geldsymbol : QString();
    o.kauszugNr = voreinstellungen().KauszugNr;
    o.heute = QDate::currentDate();
}

bool TOnlineBDlg::Execute()
{
    // the check needs the administrator before the window is shown
    umgebungUebernehmen();
    const QString doppelt = m_ob->DoppelteBankkontenPruefen();
    if (!doppelt.isEmpty()) {
        MsgDlg(doppelt, MsgKind::Information);
        return false;
    }
    return exec() == QDialog::Accepted;
}

int TOnlineBDlg::seite() const
{
    return m_seiten->currentIndex();
}

void TOnlineBDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    Fensterteile::ausfuehren(this, [this] { FormShow(); });
}

void TOnlineBDlg::FormShow()
{
    Sanduhr uhr;
    OnlineBanking& o = *m_ob;
    umgebungUebernehmen();
    o.sperrListe.clear();
    o.anzeigen();
    seiteZeigen(0);
    const IniFile ini(TVars::DomvIniFileName());
    const QString basis = Vars ? Vars->BasisPfad : QString();
    const OnlineBankingEinstellungen e = OnlineBankingEinstellungen::laden(ini, basis + QStringLiteral("OnlBanking"));
    m_verzeichnis->setText(e.verzeichnis);
    m_endung->setCurrentText(e.endung);
    m_loeschen->setChecked(e.loeschen);
    // A new installation has no statement folder yet: it is made (owner only), or the
    // window says which folder is missing.
    if (QDir::isAbsolutePath(e.verzeichnis) && !QDir(e.verzeichnis).exists()) {
        if (QDir().mkpath(e.verzeichnis))
            QFile::setPermissions(e.verzeichnis, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        else
            MsgDlg(QStringLiteral("Das Verzeichnis der Kontoauszugsdateien \"%1\" ist nicht vorhanden und konnte nicht "
                                  "angelegt werden. Bitte wählen Sie mit \"...\" ein Verzeichnis aus.")
                       .arg(QDir::toNativeSeparators(e.verzeichnis)),
                   MsgKind::Warning);
    }
    DateilisteLaden();
}

bool TOnlineBDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_ueberschrift1 && e->type() == QEvent::MouseButtonDblClick) {
        m_leeren->show();
        m_lerndateiLoeschen->show();
        return true;
    }
    if ((o == m_endung || o == m_endung->lineEdit()) && e->type() == QEvent::KeyPress)
        return TVars::EnterToTab(m_endung, static_cast<QKeyEvent*>(e), this);
    if (o == m_endung->lineEdit() && e->type() == QEvent::FocusOut)
        Fensterteile::ausfuehren(this, [this] { DateilisteLaden(); });
    return QDialog::eventFilter(o, e);
}

void TOnlineBDlg::SchalterSetzen()
{
    const bool buchen = seite() == 1;
    m_zurueck->setEnabled(buchen);
    m_weiter->setEnabled(!buchen);
    m_drucken->setVisible(buchen);
    m_lernen->setVisible(buchen);
    m_bankWechsel->setVisible(buchen);
    m_status->setText(buchen ? QStringLiteral("  Umsätze aus einer MT-940 Datei buchen")
                             : QStringLiteral("  Neue Umsätze aus einer MT-940 Datei einlesen"));
}

void TOnlineBDlg::seiteZeigen(int s)
{
    m_seiten->setCurrentIndex(s);
    SchalterSetzen();
}

// ---- First page -----------------------------------------------------------------

QStringList TOnlineBDlg::markierteDateien() const
{
    QStringList out;
    for (int i = 0; i < m_dateien->count(); ++i)
        if (m_dateien->item(i)->checkState() == Qt::Checked)
            out << m_dateien->item(i)->text();
    return out;
}

void TOnlineBDlg::alleMarkieren(bool an)
{
    m_vorschauAktiv = false;
    for (int i = 0; i < m_dateien->count(); ++i)
        m_dateien->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    m_vorschauAktiv = true;
    DateienVorschau();
}

void TOnlineBDlg::DateilisteLaden()
{
    const QString endung = OnlineBanking::endungNormalisieren(m_endung->currentText());
    if (endung != m_endung->currentText())
        m_endung->setCurrentText(endung);
    const QString ordner = OnlineBanking::ordnerNormalisieren(m_verzeichnis->text());
    if (ordner != m_verzeichnis->text())
        m_verzeichnis->setText(ordner);
    OnlineBanking::Dateiliste l;
    {
        Sanduhr uhr;
        l = OnlineBanking::dateienSuchen(ordner, endung);
    }
    for (const QString& leer : l.leer)
        MsgDlg(MT940::leerText(leer), MsgKind::Information);
    if (!l.keinAuszug.isEmpty())
        MsgDlg(l.keinAuszugText(), MsgKind::Information);
    m_vorschauAktiv = false;
    m_dateien->clear();
    for (const QString& name : l.dateien) {
        auto* item = new QListWidgetItem(name, m_dateien);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_vorschauAktiv = true;
    DateienVorschau();
}

void TOnlineBDlg::DateienVorschau()
{
    QString meldung;
    {
        Sanduhr uhr;
        meldung = m_ob->DateienVorschau(m_verzeichnis->text(), markierteDateien());
    }
    m_bankModell->spaltenSetzen();
    if (!meldung.isEmpty())
        MsgDlg(meldung, MsgKind::Information);
}

void TOnlineBDlg::DirButtonClick()
{
    QString ordner;
    if (!TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), m_verzeichnis->text(), true, ordner))
        return;
    m_verzeichnis->setText(ordner);
    DateilisteLaden();
}

void TOnlineBDlg::DateienLoeschen(bool quiet)
{
    if (m_dateien->count() == 0) {
        if (!quiet)
            MsgDlg(QStringLiteral("Keine MT940-Kontoauszugsdateien vorhanden."), MsgKind::Information);
        return;
    }
    const QStringList markiert = markierteDateien();
    if (markiert.isEmpty()) {
        if (!quiet)
            MsgDlg(QStringLiteral("Keine MT940-Kontoauszugsdateien angeklickt."), MsgKind::Information);
        return;
    }
    if (!quiet
        && MsgDlg(QStringLiteral("Wollen Sie die markierten MT940-Kontoauszugsdateien wirklich löschen?"), MsgKind::Confirmation,
                  MsgButton::Yes | MsgButton::No)
            != mrYes)
        return;
    const QString ordner = OnlineBanking::ordnerNormalisieren(m_verzeichnis->text());
    m_vorschauAktiv = false;
    for (int i = m_dateien->count() - 1; i >= 0; --i) {
        if (m_dateien->item(i)->checkState() != Qt::Checked)
            continue;
        // A file that cannot be deleted leaves the list all the same.
        QFile::remove(ordner + m_dateien->item(i)->text());
        delete m_dateien->takeItem(i);
    }
    m_vorschauAktiv = true;
    if (!quiet)
        DateienVorschau();
}

int TOnlineBDlg::gewaehlteBank() const
{
    const Dataset& ds = m_dm2.BankIBDataSet;
    const int r = ds.currentRow();
    return ds.isOpen() && r >= 0 && r < ds.recordCount() ? ds.value(r, QStringLiteral("NR")).toInt() : -1;
}

void TOnlineBDlg::sperrenMitWarnung(const QList<int>& banken)
{
    // Another workstation's lock is a warning only: the page opens all the same.
    if (!m_ob->BankenSperren(banken))
        MsgDlg(OnlineBanking::kMsgGesperrt, MsgKind::Information);
}

void TOnlineBDlg::WButtonClick()
{
    if (seite() != 0)
        return;
    OnlineBanking& o = *m_ob;
    const int bank = gewaehlteBank();
    const QStringList markiert = markierteDateien();
    std::optional<OnlineBanking::Import> import;
    if (!markiert.isEmpty()) {
        m_fortschrittText->show();
        m_fortschritt->show();
        QElapsedTimer uhr;
        uhr.start();
        {
            Sanduhr sanduhr;
            import = o.importieren(m_verzeichnis->text(), markiert, [&](const QString& name, int zeile, int zeilen) {
                if (zeile == 0) {
                    m_fortschrittText->setText(QStringLiteral("Importiere ") + name + u':');
                    m_fortschritt->setRange(0, std::max(0, zeilen - 1));
                }
                m_fortschritt->setValue(zeile);
                if (uhr.elapsed() > 50) {
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                    uhr.restart();
                }
            });
        }
        m_fortschrittText->hide();
        m_fortschritt->hide();
        // The files that were read stay committed; those that were not are named
        // and kept, so nothing is deleted then.
        if (!import->fehler.isEmpty()) {
            MsgDlg(import->fehler + QStringLiteral("\r\r") + import->meldung, MsgKind::Error);
            if (!import->warnungen.isEmpty())
                MsgDlg(import->warnungen.join(QStringLiteral("\r\r")), MsgKind::Warning);
            DateienVorschau();
            return;
        }
    }
    if (bank < 0) {
        MsgDlg(OnlineBanking::kMsgKeineUmsaetze, MsgKind::Information);
        if (import)
            DateienVorschau();
        return;
    }
    o.aktBank = bank;
    o.sperrListe = {bank};
    sperrenMitWarnung(o.sperrListe);
    o.listenOeffnen();
    BankAktivieren();
    seiteZeigen(1);
    if (import) {
        MsgDlg(import->meldung, MsgKind::Information);
        if (!import->warnungen.isEmpty())
            MsgDlg(import->warnungen.join(QStringLiteral("\r\r")), MsgKind::Warning);
        if (m_loeschen->isChecked()) {
            // A notification whose items wait for their statement is kept.
            for (int i = 0; i < m_dateien->count(); ++i)
                if (import->behalten.contains(m_dateien->item(i)->text()))
                    m_dateien->item(i)->setCheckState(Qt::Unchecked);
            DateienLoeschen(true);
        }
    }
    o.letzteNr = -1;
    ListenAktualisieren();
    AnzahlZeigen();
}

void TOnlineBDlg::Button1Click()
{
    if (MsgDlg(OnlineBanking::kFrageLeeren, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    m_ob->leeren();
    DateienVorschau();
}

void TOnlineBDlg::Button2Click()
{
    if (MsgDlg(OnlineBanking::kFrageLerndatei, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    m_ob->lerndateiLoeschen();
}

// ---- Booking page ---------------------------------------------------------------

void TOnlineBDlg::Suchlauf(OnlineBanking& o)
{
    Sanduhr sanduhr;
    m_suchlauf->barEinAus = voreinstellungen().BarEinAus;
    m_fortschrittText->show();
    m_fortschritt->show();
    QElapsedTimer uhr;
    uhr.start();
    const auto fortschritt = [&](const QString& text, int pos, int anzahl) {
        m_fortschrittText->setText(text);
        m_fortschritt->setRange(0, std::max(0, anzahl));
        m_fortschritt->setValue(pos);
        if (uhr.elapsed() > 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            uhr.restart();
        }
    };
    try {
        m_suchlauf->lauf(o, Vars && Vars->AlleObjekte ? -1 : (Vars ? Vars->AktVerwNr : 0), fortschritt);
    } catch (...) {
        m_fortschrittText->hide();
        m_fortschritt->hide();
        throw;
    }
    m_fortschrittText->hide();
    m_fortschritt->hide();
}

void TOnlineBDlg::BankAktivieren()
{
    m_ob->BankAktivieren();
    UmsatzKopfZeigen();
}

void TOnlineBDlg::kopfZeigen(const OnlineBanking::Kopf& k)
{
    m_anzahl->setText(k.anzahl);
    m_bankKopf->setText(k.bank);
    m_kstand->setText(k.kstand);
    m_online->setText(k.online);
}

void TOnlineBDlg::UmsatzKopfZeigen()
{
    kopfZeigen(m_ob->UmsatzKopfZeigen());
}

void TOnlineBDlg::AnzahlZeigen()
{
    kopfZeigen(m_ob->AnzahlZeigen());
}

void TOnlineBDlg::ListenAktualisieren()
{
    m_ob->ListenAktualisieren();
}

void TOnlineBDlg::ZButtonClick()
{
    if (seite() != 1)
        return;
    OnlineBanking& o = *m_ob;
    o.BankenFreigeben(o.sperrListe);
    Dataset& banken = m_dm2.BankIBDataSet;
    if (banken.isOpen())
        banken.locate(QStringLiteral("NR"), o.aktBank);
    seiteZeigen(0);
    o.gesuchteBanken.clear();
}

void TOnlineBDlg::BankWechselSpeedButtonClick()
{
    OnlineBanking& o = *m_ob;
    o.bankListeOeffnen();
    o.bankListe().locate(QStringLiteral("NR"), o.aktBank);
    if (!m_bankAusw->Execute())
        return;
    const QList<int> neu = m_bankAusw->gewaehlt();
    if (neu == o.sperrListe)
        return;
    o.BankenFreigeben(o.sperrListe);
    o.sperrListe = neu;
    sperrenMitWarnung(neu);
    o.listenOeffnen();
    for (int b : neu) {
        o.aktBank = b;
        o.BankAktivieren();
    }
    UmsatzKopfZeigen();
    AnzahlZeigen();
}

// ---- Closing --------------------------------------------------------------------

void TOnlineBDlg::done(int r)
{
    if (m_gezeigt && !m_geschlossen) {
        m_geschlossen = true;
        Fensterteile::ausfuehren(this, [this] { FormClose(); });
        TVars::SaveFormPos(kFenster, this);
    }
    QDialog::done(r);
}

void TOnlineBDlg::FormClose()
{
    // The voucher counter needs nothing here: every booked line wrote it with its postings.
    IniFile ini(TVars::DomvIniFileName());
    OnlineBankingEinstellungen e;
    e.verzeichnis = m_verzeichnis->text();
    e.endung = m_endung->currentText();
    e.loeschen = m_loeschen->isChecked();
    e.speichern(ini);
    m_ob->schliessen(TVars::BuchLetzt20IniFileName());
}

}
