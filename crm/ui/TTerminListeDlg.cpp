#include "crm/ui/TTerminListeDlg.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/GruppierteListe.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/ReportTexts.h"
#include "correspondence/Briefkontext.h"
#include "correspondence/Nachweisauswahl.h"
#include "correspondence/TSerienBrForm.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TFaxDatenDlg.h"
#include "correspondence/ui/Datumslistenteile.h"
#include "correspondence/ui/TTree_AuswahlDlg.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "crm/ui/TTerminDlg.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace domv {

namespace {

using R = TerminListeRegeln;
namespace D = Datumslistenteile;

const QString kAbschnitt = QStringLiteral("TERMINLISTE");
const QString kZeitraumSchluessel = QStringLiteral("1");
const QString kKeinEintrag = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
const QString kVerschoben = QStringLiteral("Das Dokument wurde verschoben oder entfernt. Wählen Sie ein neues Dokument aus.");
const QDate kLeer(1900, 1, 1);

void fuellen(QComboBox* c, const EntryList& liste)
{
    const QSignalBlocker b(c);
    D::fuellen(c, liste);
}

using D::gewaehlt;

void waehlen(QComboBox* c, int nr)
{
    const QSignalBlocker b(c);
    const int i = nr <= 0 ? 0 : c->findData(nr);
    c->setCurrentIndex(i > 0 ? i : 0);
}

EntryList eigentuemerListe(Database& db)
{
    EntryList l;
    Query q(db, QStringLiteral("select EIGNR, ENAME, EVNAME, ESTR, ETEL1 from EIGADR where EIGNR <> -1 order by ENAME, EVNAME"));
    q.exec();
    while (q.next())
        l.push_back({q.value(0).toInt(), q.value(1).toString() + u' ' + q.value(2).toString() + QStringLiteral(", ")
                                             + q.value(3).toString() + QStringLiteral(", Tel. ") + q.value(4).toString()});
    return l;
}

}

TTerminListeDlg::TTerminListeDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_ds(db, QStringLiteral("TerminListe"), QStringLiteral("select * from TERMINE where NR = -1"), QStringLiteral("TERMINE"),
           {QStringLiteral("NR")})
{
    setObjectName(QStringLiteral("TerminListeDlg"));
    setWindowTitle(QStringLiteral("Terminliste"));
    setModal(true);
    dialogAusfuehren = [](TTerminDlg& d) { return d.exec(); };
    ordnerAusfuehren = [](TTree_AuswahlDlg& d) { return d.exec(); };
    dateiOeffnen = [](const QString& pfad) { return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)); };
    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, const char*>>{
             {"DATUM", "Datum"}, {"ZEIT", "Zeit"}, {"WOTAG", ""}, {"BETREFF", "Betreff"}, {"OBJEKT", "Haus"}, {"KNR", "B/E"},
             {"EIG", "Eigentümer"}, {"LIEF", "Kontakt"}, {"BEARBEITER", "Bearbeiter"}, {"BEMERKUNG", "Bemerkung"},
             {"DOKUMENT", "Dokument"}})
        m_ds.setCaption(QString::fromLatin1(feld), QString::fromUtf8(titel));
    m_ds.setTextHandler(QStringLiteral("ZEIT"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() ? QString() : v.toTime().toString(QStringLiteral("hh:mm"));
    });
    m_ds.setTextHandler(QStringLiteral("KNR"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() || v.toInt() == 0 ? QString() : TVarsRoutines::KNRToStr(v.toInt());
    });
    m_ds.setTextHandler(QStringLiteral("BEMERKUNG"), [](Dataset&, int, const QVariant& v) {
        return v.toString().section(u'\n', 0, 0);
    });
    aufbauen();
    // The preview's blank page.
    if (!UserDatenPfad.isEmpty() && !QFile::exists(UserDatenPfad + QStringLiteral("leer.html"))) {
        QFile f(UserDatenPfad + QStringLiteral("leer.html"));
        if (f.open(QIODevice::WriteOnly))
            f.write("<html>\r\n</html>\r\n");
    }
}

TTerminListeDlg::~TTerminListeDlg()
{
    m_ds.close();
}

void TTerminListeDlg::aufbauen()
{
    TVars::ApplySizeRules(this, QSize(1003, 700));
    setMaximumSize(2048, 2048);
    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QToolBar(this);
    leiste->setObjectName(QStringLiteral("Ribbon"));
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto aktion = [this, leiste](const char* name, const QString& text, const QString& taste, const std::function<void()>& fn) {
        return D::aktion(leiste, this, name, text, taste, fn);
    };
    aktion("ZurueckBtn", QStringLiteral("&Zurück"), QStringLiteral("Ctrl+Z"), [this] { reject(); });
    aktion("DruckenBtn", QStringLiteral("&Drucken"), QStringLiteral("Ctrl+D"), [this] { drucken(); });
    leiste->addSeparator();
    aktion("BearbeitenBtn", QStringLiteral("&Bearbeiten"), QStringLiteral("Ctrl+B"), [this] { bearbeiten(); });
    aktion("NeuBtn", QStringLiteral("&Neu"), QStringLiteral("Ctrl+N"), [this] { neu(); });
    D::loeschenKnopf(leiste, this,
                     {{QStringLiteral("Markierter Eintrag"), "LoeschenEinzeln", [this] { loeschenEinzeln(); }},
                      {QStringLiteral("Alle in der Liste"), "LoeschenAlle", [this] { loeschenAlle(); }}});
    aktion("WiedervorlageBtn", QStringLiteral("&Wiedervorlage"), QStringLiteral("Ctrl+W"), [this] { wiedervorlage(); });
    aktion("NachweisBtn", QStringLiteral("In die Nachweisliste"), QString(), [this] { inNachweisliste(); });
    leiste->addSeparator();
    aktion("EMailBtn", QStringLiteral("&E-Mail"), QStringLiteral("Ctrl+E"), [this] { senden(false); });
    aktion("FaxBtn", QStringLiteral("&Fax"), QStringLiteral("Ctrl+F"), [this] { senden(true); });
    leiste->addSeparator();
    aktion("VorschauBtn", QStringLiteral("&Vorschau"), QStringLiteral("Ctrl+V"), [this] { vorschau(); });
    aktion("DokBearbeitenBtn", QStringLiteral("Be&arbeiten"), QStringLiteral("Ctrl+A"), [this] { dokumentBearbeiten(); });
    leiste->addSeparator();
    aktion("ExportBtn", QStringLiteral("Datene&xport"), QStringLiteral("Ctrl+X"), [this] { exportieren(); });
    aktion("HilfeBtn", QStringLiteral("Hilfe"), QStringLiteral("F1"), [] { showHelp(9); });
    haupt->addWidget(leiste);
    haupt->addWidget(filterBereich());

    m_grid = D::raster(this, QStringLiteral("TerminGrid"));
    m_grid->setModel(&m_ds);
    haupt->addWidget(m_grid, 1);
    m_gruppen = new GruppierteListe(this);
    QList<GruppierteListe::Spalte> spalten;
    for (const char* f : {"DATUM", "ZEIT", "WOTAG", "BETREFF", "OBJEKT", "KNR", "EIG", "LIEF", "BEARBEITER", "BEMERKUNG", "DOKUMENT"})
        spalten.append({QString::fromLatin1(f), m_ds.headerData(0, Qt::Horizontal).toString()});
    const QStringList titel{QStringLiteral("Datum"), QStringLiteral("Zeit"), QString(), QStringLiteral("Betreff"), QStringLiteral("Haus"),
                            QStringLiteral("B/E"), QStringLiteral("Eigentümer"), QStringLiteral("Kontakt"), QStringLiteral("Bearbeiter"),
                            QStringLiteral("Bemerkung"), QStringLiteral("Dokument")};
    for (int i = 0; i < spalten.size(); ++i)
        spalten[i].titel = titel.at(i);
    m_gruppen->setQuelle(&m_ds, spalten);
    using G = GridDatumsbereich;
    m_gruppen->gruppierenNachDatum(QStringLiteral("DATUM"), {G::Gestern, G::Heute, G::Morgen, G::RestDerWoche, G::Letzten14Tage,
                                                             G::AelterAls14Tage});
    m_gruppenAnsicht = D::gruppenAnsicht(this, QStringLiteral("TerminGruppiert"), m_gruppen);
    haupt->addWidget(m_gruppenAnsicht, 1);
    D::auswahlVerbinden(this, m_grid, m_gruppenAnsicht, m_gruppen, m_ds, [this] { bearbeiten(); });

    const D::Suchzeile suchZeile = D::suchzeile(this, this, QStringLiteral("Suche beenden, alle anzeigen"), QString(),
                                                Fensterteile::geschuetzt(this, [this] { ListeAktualisieren(); }));
    m_suche = suchZeile.suche;
    m_sucheEnde = suchZeile.ende;
    haupt->addLayout(suchZeile.layout);

    auto* status = new QToolBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* ansicht = new QActionGroup(this);
    m_heute = status->addAction(QStringLiteral("Heute"));
    m_heute->setObjectName(QStringLiteral("HeuteBtn"));
    m_heute->setToolTip(QStringLiteral("Ansicht gruppiert in Heute und die nächsten 30 Tage"));
    m_heute->setCheckable(true);
    m_liste = status->addAction(QStringLiteral("Liste"));
    m_liste->setObjectName(QStringLiteral("ListeBtn"));
    m_liste->setCheckable(true);
    ansicht->addAction(m_heute);
    ansicht->addAction(m_liste);
    connect(m_heute, &QAction::triggered, this, Fensterteile::geschuetzt(this, [this] { heuteZeigen(); }));
    connect(m_liste, &QAction::triggered, this, Fensterteile::geschuetzt(this, [this] { listeZeigen(); }));
    m_anzahl = new QLabel(QStringLiteral("Termine: 0"), status);
    m_anzahl->setObjectName(QStringLiteral("AnzahlLabel"));
    status->addSeparator();
    status->addWidget(m_anzahl);
    haupt->addWidget(status);
    resize(1100, 720);
}

QWidget* TTerminListeDlg::filterBereich()
{
    const D::Filterbereich bereich = D::filterbereich(this, QStringLiteral("AuswahlCBox"), QStringLiteral("Kontakt/Lieferant"));
    QWidget* w = bereich.w;
    QVBoxLayout* zeilen = bereich.zeilen;
    QHBoxLayout* l = bereich.ersteZeile;
    m_zuordnung = bereich.zuordnung;
    m_seiten = new QStackedWidget(w);
    auto hausZeile = [this](QWidget* seite, QHBoxLayout* zl, const char* name) {
        auto* c = new QComboBox(seite);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumContentsLength(24);
        auto* b = new QToolButton(seite);
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
        zl->addWidget(c, 1);
        zl->addWidget(b);
        connect(b, &QToolButton::clicked, this, [c] { TVars::HausComboSelect(c); });
        return c;
    };
    auto* objektSeite = new QWidget;
    auto* ol = new QHBoxLayout(objektSeite);
    ol->setContentsMargins(0, 0, 0, 0);
    m_haus = hausZeile(objektSeite, ol, "HausCBox");
    ol->addWidget(new QLabel(QStringLiteral("Einheit:"), objektSeite));
    m_einheit = new QComboBox(objektSeite);
    m_einheit->setObjectName(QStringLiteral("EinheitCBox"));
    m_einheit->setMinimumContentsLength(18);
    ol->addWidget(m_einheit, 1);
    m_eig = new QComboBox;
    m_eig->setObjectName(QStringLiteral("EigCBox"));
    auto* kontaktSeite = new QWidget;
    auto* kl = new QHBoxLayout(kontaktSeite);
    kl->setContentsMargins(0, 0, 0, 0);
    m_kontakt = new QComboBox(kontaktSeite);
    m_kontakt->setObjectName(QStringLiteral("KontaktCBox"));
    m_kontakt->setMinimumContentsLength(24);
    kl->addWidget(m_kontakt, 1);
    m_kontaktHaus = hausZeile(kontaktSeite, kl, "KontaktHausCBox");
    m_seiten->addWidget(objektSeite);
    m_seiten->addWidget(m_eig);
    m_seiten->addWidget(kontaktSeite);
    l->addWidget(m_seiten, 1);

    l = new QHBoxLayout;
    zeilen->addLayout(l);
    const D::Zeitraumzeile zeile = D::zeitraumZeile(w, l, R::zeitraumListe(ZeitraumListe));
    m_zeitraum = zeile.zeitraum;
    m_von = zeile.von;
    m_bis = zeile.bis;
    m_bisLabel = zeile.bisLabel;
    m_bearbeiter = zeile.bearbeiter;
    l->addWidget(new QLabel(QStringLiteral("Anzeige:"), w));
    m_anzeige = new QComboBox(w);
    m_anzeige->setObjectName(QStringLiteral("AnzeigeCBox"));
    m_anzeige->addItems({QStringLiteral("<alle>"), QStringLiteral("Unerledigte"), QStringLiteral("Erledigte")});
    l->addWidget(m_anzeige);
    m_nurDokument = new QCheckBox(QStringLiteral("Nur mit zug. Dokument"), w);
    m_nurDokument->setObjectName(QStringLiteral("NurDokumentCheck"));
    l->addWidget(m_nurDokument);
    l->addStretch();

    auto neu = [this] { return Fensterteile::geschuetzt(this, [this] { ListeAktualisieren(); }); };
    connect(m_zuordnung, &QComboBox::currentIndexChanged, this, [this](int i) { zuordnungGeaendert(i); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] { hausGeaendert(); });
    for (QComboBox* c : {m_kontaktHaus, m_einheit, m_eig, m_bearbeiter, m_anzeige})
        connect(c, &QComboBox::currentIndexChanged, this, neu());
    connect(m_kontakt, &QComboBox::currentIndexChanged, this, [this] {
        // A new contact ends the search.
        m_suche->clear();
        m_sucheEnde->hide();
        Fensterteile::ausfuehren(this, [this] { ListeAktualisieren(); });
    });
    connect(m_nurDokument, &QCheckBox::toggled, this, neu());
    connect(m_zeitraum, &QComboBox::currentIndexChanged, this, [this] { zeitraumGeaendert(); });
    for (QDateEdit* d : {m_von, m_bis})
        connect(d, &QDateEdit::editingFinished, this, [this] { datumGetippt(); });
    return w;
}

// ---- Opening --------------------------------------------------------------------

void TTerminListeDlg::OpenTermine()
{
    const bool alt = m_bereit;
    m_bereit = false;
    setWindowTitle(QStringLiteral("Terminliste"));
    if (m_ersteMal) {
        m_ersteMal = false;
        TVars::LoadFormSize(QStringLiteral("TTerminListeDlg"), this);
        if (Vars)
            Vars->LoadStatusMemo(m_bearbeiterListe, QStringLiteral("TERMBEAR"), m_db);
        const QSignalBlocker b(m_bearbeiter);
        m_bearbeiter->clear();
        m_bearbeiter->addItem(QStringLiteral("<alle>"));
        m_bearbeiter->addItems(m_bearbeiterListe);
        m_bearbeiter->setCurrentIndex(0);
    }
    int haus = ObjektNr;
    m_haeuser.clear();
    if (DM_2)
        DM_2->FillHausList(m_haeuser, haus, -1);
    fuellen(m_haus, m_haeuser);
    waehlen(m_haus, ObjektNr);
    fuellen(m_kontaktHaus, m_haeuser);
    waehlen(m_kontaktHaus, ObjektNr);
    m_kontakte = R::kontakte(m_db, gewaehlt(m_haus));
    fuellen(m_kontakt, m_kontakte);
    waehlen(m_kontakt, KontaktNr);
    m_eigentuemer = eigentuemerListe(m_db);
    fuellen(m_eig, m_eigentuemer);
    waehlen(m_eig, EigNr);
    TTerminDlg::FillKonten(m_db, m_einheit, gewaehlt(m_haus));
    for (int i = 1; i < m_einheit->count(); ++i)
        if (R::kontoAusEintrag(m_einheit->itemText(i)).toInt() == KontoNr && KontoNr > 0) {
            const QSignalBlocker b(m_einheit);
            m_einheit->setCurrentIndex(i);
        }
    const int z = EigNr != -1 ? 1 : KontaktNr == -1 ? 0 : 2;
    {
        const QSignalBlocker b(m_zuordnung);
        m_zuordnung->setCurrentIndex(z);
    }
    m_seiten->setCurrentIndex(z);
    m_bereit = alt;
}

void TTerminListeDlg::ShowTerminliste()
{
    if (Vorbereiten())
        exec();
}

bool TTerminListeDlg::Vorbereiten()
{
    OpenTermine();
    QDate von, bis;
    int wahl = ZeitraumWahl;
    if (wahl < 0)
        wahl = TVars::LoadPeriodChoice(kZeitraumSchluessel, von, bis, m_freiVon, m_freiBis);
    if (wahl < 0 || wahl >= m_zeitraum->count())
        wahl = 0;
    {
        const QSignalBlocker b(m_zeitraum);
        m_zeitraum->setCurrentIndex(wahl);
    }
    zeitraumGeaendert();
    const IniFile ini(TVars::DomvIniFileName());
    {
        const QSignalBlocker b(m_anzeige);
        m_anzeige->setCurrentIndex(std::clamp(ini.readInteger(kAbschnitt, QStringLiteral("ERLUNERL"), 0), 0, 2));
    }
    if (ZeitraumWahl == R::Heute) {
        m_heute->setChecked(true);
        gruppierungSetzen(true);
    } else if (ZeitraumWahl < 0 && ini.readBool(kAbschnitt, QStringLiteral("ANSICHTHEUTE"), true)) {
        // The "Heute" view: today and the next 30 days, grouped by date.
        const QSignalBlocker b(m_zeitraum);
        m_zeitraum->setCurrentIndex(R::Heute);
        m_von->setDate(QDate::currentDate());
        m_bis->setDate(QDate::currentDate().addDays(30));
        m_heute->setChecked(true);
        gruppierungSetzen(true);
    } else {
        m_liste->setChecked(true);
        gruppierungSetzen(false);
    }
    m_bereit = true;
    ListeAktualisieren();
    if (SofortNeu) {
        neu();
        return false;
    }
    return true;
}

// ---- The list -------------------------------------------------------------------

TerminFilter TTerminListeDlg::filter() const
{
    TerminFilter f;
    f.von = m_von->isVisible() || m_von->date() != kLeer ? m_von->date() : QDate();
    f.bis = m_bis->isVisible() || m_bis->date() != kLeer ? m_bis->date() : QDate();
    if (m_zeitraum->currentIndex() == R::GesamterZeitraum || f.von == kLeer)
        f.von = QDate();
    if (m_zeitraum->currentIndex() == R::GesamterZeitraum || f.bis == kLeer)
        f.bis = QDate();
    f.modus = m_zuordnung->currentIndex();
    f.objekt = gewaehlt(m_haus);
    f.knr = R::kontoAusEintrag(m_einheit->currentIndex() > 0 ? m_einheit->currentText() : QString()).toInt();
    if (f.knr == 0)
        f.knr = -1;
    f.kontaktObjekt = gewaehlt(m_kontaktHaus);
    f.eig = std::max(0, gewaehlt(m_eig));
    f.lief = std::max(0, gewaehlt(m_kontakt));
    f.bearbeiter = m_bearbeiter->currentIndex() > 0 ? m_bearbeiter->currentText() : QString();
    f.anzeige = m_anzeige->currentIndex();
    f.suche = m_suche->text();
    f.nurGeraet = NurGeraet;
    f.geraetNr = GeraetNr;
    f.nurDokument = m_nurDokument->isChecked();
    f.alleObjekte = !Vars || Vars->AlleObjekte;
    f.verwNr = Vars ? Vars->AktVerwNr : 0;
    return f;
}

void TTerminListeDlg::ListeAktualisieren()
{
    if (!m_bereit)
        return;
    const TerminFilter f = filter();
    const QString fehler = R::datumFehler(f.von, f.bis);
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    const QVariant nr = m_ds.isOpen() && m_ds.currentRow() >= 0 ? m_ds.value(QStringLiteral("NR")) : QVariant();
    SqlParams p;
    const QString sql = R::abfrage(f, p);
    m_ds.close();
    m_ds.setSelectSql(sql);
    m_ds.clearParams();
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        m_ds.setParam(it.key(), it.value());
    m_ds.open();
    m_ds.fetchAll();
    for (const char* feld : {"NR", "ERLEDIGT", "KATEGORIE", "GNR", "GEAENDERT", "GEAENDERTVON"})
        m_grid->setColumnHidden(m_ds.fieldIndex(QString::fromLatin1(feld)), true);
    m_grid->setColumnWidth(m_ds.fieldIndex(QStringLiteral("WOTAG")), 30);
    m_grid->setColumnWidth(m_ds.fieldIndex(QStringLiteral("BETREFF")), 240);
    if (!nr.isNull())
        m_ds.locate(QStringLiteral("NR"), nr);
    if (m_ds.currentRow() >= 0)
        m_grid->selectRow(m_ds.currentRow());
    m_gruppen->neuAufbauen();
    m_gruppenAnsicht->setColumnWidth(0, 110);
    m_gruppenAnsicht->setColumnWidth(2, 30);
    m_gruppenAnsicht->setColumnWidth(3, 240);
    if (gruppiert())
        m_gruppenAnsicht->setCurrentIndex(m_gruppen->indexVonZeile(m_ds.currentRow()));
    m_anzahl->setText(QStringLiteral("Termine: ") + QString::number(m_ds.recordCount()));
}

bool TTerminListeDlg::EinenTerminBearbeiten(int nr)
{
    m_ds.close();
    m_ds.setSelectSql(QStringLiteral("select * from TERMINE where NR = :NR"));
    m_ds.clearParams();
    m_ds.setParam(QStringLiteral("NR"), nr);
    m_ds.open();
    if (m_ds.isEmpty()) {
        MsgDlg(QStringLiteral("Fehler: Datensatz nicht gefunden."), MsgKind::Error);
        return false;
    }
    m_ds.edit();
    TTerminDlg dlg(m_db, m_ds, this);
    dlg.setAuswahl({m_haeuser, m_eigentuemer, m_kontakte, m_bearbeiterListe});
    dlg.EditTermin();
    const bool gespeichert = dialogAusfuehren(dlg) == QDialog::Accepted;
    m_ds.close();
    return gespeichert;
}

QString TTerminListeDlg::statusText() const
{
    return m_anzahl->text();
}

bool TTerminListeDlg::gruppiert() const
{
    return m_gruppen->gruppiert();
}

void TTerminListeDlg::gruppierungSetzen(bool an)
{
    m_grid->setVisible(!an);
    m_gruppenAnsicht->setVisible(an);
    m_gruppen->setGruppiert(an);
    if (m_ds.isOpen())
        m_gruppen->neuAufbauen();
}

void TTerminListeDlg::heuteZeigen()
{
    {
        const QSignalBlocker b(m_zeitraum);
        m_zeitraum->setCurrentIndex(R::Heute);
    }
    m_von->setVisible(true);
    m_bis->setVisible(true);
    m_bisLabel->setVisible(true);
    m_von->setDate(QDate::currentDate());
    m_bis->setDate(QDate::currentDate());
    m_heute->setChecked(true);
    gruppierungSetzen(true);
    ListeAktualisieren();
}

void TTerminListeDlg::listeZeigen()
{
    m_liste->setChecked(true);
    gruppierungSetzen(false);
}

void TTerminListeDlg::zuordnungGeaendert(int index)
{
    m_seiten->setCurrentIndex(index);
    if (index == 0) {
        EigNr = -1;
        KontaktNr = -1;
    } else if (index == 1) {
        EigNr = 0;
    } else {
        KontaktNr = 0;
    }
    Fensterteile::ausfuehren(this, [this] { ListeAktualisieren(); });
}

void TTerminListeDlg::hausGeaendert()
{
    ObjektNr = gewaehlt(m_haus);
    TTerminDlg::FillKonten(m_db, m_einheit, ObjektNr);
    Fensterteile::ausfuehren(this, [this] { ListeAktualisieren(); });
}

void TTerminListeDlg::zeitraumGeaendert()
{
    const int wahl = m_zeitraum->currentIndex();
    const bool sichtbar = TVarsRoutines::PeriodEditsVisible(wahl);
    m_von->setVisible(sichtbar);
    m_bis->setVisible(sichtbar);
    m_bisLabel->setVisible(sichtbar);
    QDate dv, db;
    if (!R::eigenerZeitraum(wahl, QDate::currentDate(), dv, db)) {
        const int haus = gewaehlt(m_haus);
        if (wahl == 4 && haus <= 0) {
            // The settlement period needs a house; without one the whole span is shown.
            dv = db = kLeer;
        } else {
            QString von, bis;
            TVars::PeriodToDates(wahl, R::GesamterZeitraum, haus, von, bis, dv, db, m_freiVon, m_freiBis, &m_db);
        }
    }
    {
        const QSignalBlocker b1(m_von);
        const QSignalBlocker b2(m_bis);
        m_von->setDate(dv.isValid() && wahl != R::GesamterZeitraum ? dv : kLeer);
        m_bis->setDate(db.isValid() && wahl != R::GesamterZeitraum ? db : kLeer);
    }
    Fensterteile::ausfuehren(this, [this] { ListeAktualisieren(); });
}

void TTerminListeDlg::datumGetippt()
{
    if (m_zeitraum->currentIndex() != R::EingegebenesDatum) {
        const QSignalBlocker b(m_zeitraum);
        m_zeitraum->setCurrentIndex(R::EingegebenesDatum);
    }
    m_freiVon = m_von->date();
    m_freiBis = m_bis->date();
    ListeAktualisieren();
}

// ---- Commands -------------------------------------------------------------------

bool TTerminListeDlg::leer() const
{
    return !m_ds.isOpen() || m_ds.isEmpty() || m_ds.currentRow() < 0;
}

QString TTerminListeDlg::dokument() const
{
    return leer() ? QString() : m_ds.value(QStringLiteral("DOKUMENT")).toString();
}

void TTerminListeDlg::dialogZeigen(bool neuerSatz)
{
    TTerminDlg dlg(m_db, m_ds, this);
    TTerminDlg::Auswahl a;
    a.haeuser = m_haeuser;
    a.eigentuemer = m_eigentuemer;
    a.kontakte = m_kontakte;
    a.bearbeiter = m_bearbeiterListe;
    dlg.setAuswahl(a);
    if (neuerSatz)
        dlg.NewTermin();
    else
        dlg.EditTermin();
    const int nr = m_ds.value(QStringLiteral("NR")).toInt();
    const bool gespeichert = dialogAusfuehren(dlg) == QDialog::Accepted;
    if (dlg.bearbeiter() != m_bearbeiterListe) {
        m_bearbeiterListe = dlg.bearbeiter();
        const QSignalBlocker b(m_bearbeiter);
        const QString alt = m_bearbeiter->currentText();
        m_bearbeiter->clear();
        m_bearbeiter->addItem(QStringLiteral("<alle>"));
        m_bearbeiter->addItems(m_bearbeiterListe);
        m_bearbeiter->setCurrentIndex(std::max(0, m_bearbeiter->findText(alt)));
    }
    if (neuerSatz && gespeichert)
        NeueNr = nr;
    if (!SofortNeu) {
        ListeAktualisieren();
        if (gespeichert)
            m_ds.locate(QStringLiteral("NR"), nr);
    }
}

void TTerminListeDlg::neu()
{
    if (!m_ds.isOpen())
        ListeAktualisieren();
    m_ds.append();
    m_ds.setValue(QStringLiteral("DATUM"), QDate::currentDate());
    m_ds.setValue(QStringLiteral("NR"), int(m_db.genId(QStringLiteral("TERMINE_NR_GEN"))));
    if (NurGeraet)
        m_ds.setValue(QStringLiteral("GNR"), GeraetNr);
    m_ds.setValue(QStringLiteral("WOTAG"), R::wochentag(QDate::currentDate()));
    m_ds.setValue(QStringLiteral("ERLEDIGT"), QStringLiteral("N"));
    const TerminFilter f = filter();
    auto nummer = [](int n) { return n > 0 ? QVariant(n) : QVariant(); };
    if (f.modus == 0) {
        m_ds.setValue(QStringLiteral("OBJEKT"), nummer(f.objekt));
        m_ds.setValue(QStringLiteral("KNR"), nummer(f.knr));
    } else if (f.modus == 1) {
        m_ds.setValue(QStringLiteral("EIG"), nummer(f.eig));
    } else {
        m_ds.setValue(QStringLiteral("LIEF"), nummer(f.lief));
        m_ds.setValue(QStringLiteral("OBJEKT"), nummer(f.kontaktObjekt));
    }
    dialogZeigen(true);
}

void TTerminListeDlg::bearbeiten()
{
    if (leer()) {
        MsgDlg(kKeinEintrag, MsgKind::Information);
        return;
    }
    m_ds.edit();
    dialogZeigen(false);
}

void TTerminListeDlg::loeschenEinzeln()
{
    if (leer()) {
        MsgDlg(kKeinEintrag, MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Möchten Sie den Eintrag ") + m_ds.value(QStringLiteral("BETREFF")).toString()
                   + QStringLiteral(" wirklich löschen?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    {
        UnitOfWork uow(m_db);
        m_ds.remove();
        uow.commit();
    }
    m_anzahl->setText(QStringLiteral("Termine: ") + QString::number(m_ds.recordCount()));
    m_gruppen->neuAufbauen();
}

void TTerminListeDlg::loeschenAlle()
{
    if (leer()) {
        MsgDlg(kKeinEintrag, MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Sind Sie sicher, daß Sie alle angezeigten Einträge wirklich löschen wollen?"), MsgKind::Confirmation,
               MsgButton::OK | MsgButton::Cancel)
        != mrOk)
        return;
    QList<int> nummern;
    for (int r = 0; r < m_ds.recordCount(); ++r)
        nummern << m_ds.value(r, QStringLiteral("NR")).toInt();
    R::alleLoeschen(m_db, nummern);
    ListeAktualisieren();
}

void TTerminListeDlg::wiedervorlage()
{
    if (leer()) {
        MsgDlg(kKeinEintrag, MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Sie erzeugen eine Kopie des ausgewählten Termins zur Wiedervorlage. Geben Sie anschließend das neue "
                              "Datum/die neue Uhrzeit ein. Fortfahren?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    const QVariant alt = m_ds.value(QStringLiteral("NR"));
    R::wiedervorlageAnhaengen(m_ds, m_db);
    TTerminDlg dlg(m_db, m_ds, this);
    TTerminDlg::Auswahl a{m_haeuser, m_eigentuemer, m_kontakte, m_bearbeiterListe};
    dlg.setAuswahl(a);
    dlg.EditTermin();
    const int nr = m_ds.value(QStringLiteral("NR")).toInt();
    const bool gespeichert = dialogAusfuehren(dlg) == QDialog::Accepted;
    ListeAktualisieren();
    // Not saved: back to the row that was copied.
    m_ds.locate(QStringLiteral("NR"), gespeichert ? QVariant(nr) : alt);
    if (m_ds.currentRow() >= 0)
        m_grid->selectRow(m_ds.currentRow());
}

void TTerminListeDlg::inNachweisliste()
{
    if (leer()) {
        MsgDlg(kKeinEintrag, MsgKind::Information);
        return;
    }
    TTree_AuswahlDlg ordner(m_db, this);
    ordner.setWindowTitle(QStringLiteral("Termin als Nachweis speichern"));
    ordner.vorbereiten(m_ds.value(QStringLiteral("BETREFF")).toString());
    if (ordnerAusfuehren(ordner) != QDialog::Accepted || ordner.ordnerNr() == 0)
        return;
    R::inNachweisliste(m_db, m_ds.value(QStringLiteral("NR")).toInt(), ordner.ordnerNr(), ordner.terminLoeschen());
    ListeAktualisieren();
}

void TTerminListeDlg::senden(bool fax)
{
    if (leer()) {
        MsgDlg(kKeinEintrag, MsgKind::Information);
        return;
    }
    if (!Main_DM)
        return;
    TSerienBrForm form(*Main_DM);
    TAnWenDlg dlg(*Main_DM, this, &form);
    if (fax && dlg.faxDlg().AbsenderAdresse.isEmpty() && !(Vars && Vars->FaxMoeglich)) {
        MsgDlg(QStringLiteral("Faxen nicht möglich. In den Verwalter-Stammdaten wurde noch kein Fax-Server konfiguriert."),
               MsgKind::Information);
        return;
    }
    dlg.emailDlg().setNachweisSichtbar(false);
    dlg.faxDlg().setNachweisSichtbar(false);
    Briefkontext& k = dlg.kontext();
    k.ausgabeArt = fax ? Briefkontext::kFax : Briefkontext::kEMail;
    const int modus = m_zuordnung->currentIndex();
    int enr = Vars ? Vars->AktENR : -1;
    TerminEmpfaenger e;
    int eigNr = -1, kontaktNr = -1;
    QVariant link;
    if (modus == 1) {
        e = R::empfaengerAusEinheit(enr, gewaehlt(m_haus));
        link = m_ds.value(QStringLiteral("EIG"));
        eigNr = link.isNull() ? -1 : link.toInt();
        k.empfaengerArt = report::kEmpfEigentuemerliste;
    } else if (modus == 2) {
        e = R::empfaengerAusEinheit(enr, gewaehlt(m_haus));
        link = m_ds.value(QStringLiteral("LIEF"));
        kontaktNr = link.isNull() ? -1 : link.toInt();
        k.empfaengerArt = report::kEmpfKontakt;
    } else {
        const QVariant objekt = m_ds.value(QStringLiteral("OBJEKT"));
        link = m_ds.value(QStringLiteral("KNR"));
        e = R::empfaengerAusKonto(link, objekt.isNull() ? -1 : objekt.toInt());
        k.empfaengerArt = e.eigentuemer ? report::kEmpfEigentuemer : report::kEmpfBewohner;
        enr = -1;
    }
    k.einzelEmpfaenger = !link.isNull() && link.toInt() != 0;
    bool ehemalig = false;
    int einheit = enr;
    if (modus == 0 && e.mieterKonto > 0)
        TVarsRoutines::SplitPersonKNR(e.mieterKonto, ehemalig, einheit);
    dlg.SendToRecipients(e.objekt, einheit, e.mieterKonto, e.eigentuemerKonto, eigNr, kontaktNr, dokument(), true);
}

void TTerminListeDlg::vorschau()
{
    const QString d = dokument();
    if (d.isEmpty()) {
        MsgDlg(QStringLiteral("Kein Dokument zugeordnet. Vorschau nicht möglich."), MsgKind::Information);
        return;
    }
    if (!QFileInfo::exists(d)) {
        MsgDlg(kVerschoben, MsgKind::Information);
        return;
    }
    QVariantMap f{{QStringLiteral("Aufrufer"), QVariant::fromValue<QObject*>(this)}, {QStringLiteral("Dokument"), d}};
    WindowRegistry::instance().open(QStringLiteral("TDocPreview"), f, QStringLiteral("Vorschau"));
}

void TTerminListeDlg::dokumentBearbeiten()
{
    const QString d = dokument();
    if (d.isEmpty()) {
        MsgDlg(QStringLiteral("Kein Dokument zugeordnet. Bearbeiten nicht möglich."), MsgKind::Information);
        return;
    }
    if (!QFileInfo::exists(d)) {
        MsgDlg(kVerschoben, MsgKind::Information);
        return;
    }
    if (R::textDokument(d)) {
        QVariantMap f{{QStringLiteral("Datei"), d}};
        WindowRegistry::instance().open(QStringLiteral("TtxTvDlg"), f, QStringLiteral("Textverarbeitung"));
        return;
    }
    // A file that would run code is opened only when the user says so.
    if (R::ausfuehrbar(d)
        && MsgDlg(QStringLiteral("Die Datei ") + QFileInfo(d).fileName()
                      + QStringLiteral(" ist ein Programm oder Skript und würde beim Öffnen ausgeführt. Trotzdem öffnen?"),
                  MsgKind::Warning, MsgButton::Yes | MsgButton::No)
               != mrYes)
        return;
    dateiOeffnen(d);
}

void TTerminListeDlg::drucken()
{
    if (!m_ds.isOpen())
        return;
    auto zeilen = D::druckzeilen();
    for (int r = 0; r < m_ds.recordCount(); ++r) {
        const QVariant haus = m_ds.value(r, QStringLiteral("OBJEKT"));
        const QString zuordnung = Nachweisauswahl::text(m_haeuser, haus.toInt());
        zeilen->append({m_ds.value(r, QStringLiteral("DATUM")), m_ds.text(r, QStringLiteral("ZEIT")), m_ds.value(r, QStringLiteral("BETREFF")),
                        haus.isNull() ? QString() : (zuordnung.isEmpty() ? haus.toString() : zuordnung),
                        m_ds.value(r, QStringLiteral("BEARBEITER")), QFileInfo(m_ds.value(r, QStringLiteral("DOKUMENT")).toString()).fileName()});
    }
    const TerminFilter f = filter();
    D::drucken(this, berichtDrucken, QStringLiteral("TTerminListDlg"), QStringLiteral("TL"), zeilen,
               D::drucktexte(R::druckTitel(f.von, f.bis), m_einheit, m_haus, m_bearbeiter, m_kontakt, m_eig, QString()));
}

void TTerminListeDlg::exportieren()
{
    if (!m_ds.isOpen())
        return;
    TVarsRoutines::ExportListCSV(m_ds, QStringLiteral("TERMINE.CSV"), Vars ? Vars->BasisPfad : QString(),
                                 {QStringLiteral("DATUM"), QStringLiteral("ZEIT"), QStringLiteral("WOTAG"), QStringLiteral("BETREFF"),
                                  QStringLiteral("OBJEKT"), QStringLiteral("KNR"), QStringLiteral("EIG"), QStringLiteral("LIEF"),
                                  QStringLiteral("BEARBEITER"), QStringLiteral("BEMERKUNG"), QStringLiteral("DOKUMENT")});
}

// ---- Keys, search and closing ----------------------------------------------------

bool TTerminListeDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_suche && e->type() == QEvent::FocusIn)
        m_sucheEnde->show();
    return QDialog::eventFilter(o, e);
}

void TTerminListeDlg::keyPressEvent(QKeyEvent* e)
{
    if (!D::sucheTaste(e, m_suche))
        QDialog::keyPressEvent(e);
}

void TTerminListeDlg::einstellungenSchreiben()
{
    TVars::SavePeriodChoice(kZeitraumSchluessel, m_zeitraum->currentIndex(), m_von->date(), m_bis->date());
    IniFile ini(TVars::DomvIniFileName());
    ini.writeBool(kAbschnitt, QStringLiteral("ANSICHTHEUTE"), m_heute->isChecked());
    ini.writeInteger(kAbschnitt, QStringLiteral("ERLUNERL"), m_anzeige->currentIndex());
    TVars::SaveFormPos(QStringLiteral("TTerminListeDlg"), this);
}

void TTerminListeDlg::done(int r)
{
    einstellungenSchreiben();
    m_ds.close();
    SofortNeu = false;
    NurGeraet = false;
    QDialog::done(r);
}

}
