#include "heatingcosts/ui/TMainForm.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/report/ReportDocument.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/TPreviewForm.h"
#include "heatingcosts/ASatzLeser.h"
#include "heatingcosts/Anschreiben.h"
#include "heatingcosts/ArgeDatei.h"
#include "heatingcosts/Exportliste.h"
#include "heatingcosts/Exportsaetze.h"
#include "heatingcosts/Kontrolllisten.h"
#include "heatingcosts/Schrittfehler.h"
#include "heatingcosts/ui/TForm_A_Lesen.h"
#include "heatingcosts/ui/TForm_AbrFirma_bearb.h"
#include "heatingcosts/ui/TForm_Abr_Adresse.h"
#include "heatingcosts/ui/TForm_a_laden.h"
#include "heatingcosts/ui/TForm_qmHeiz.h"
#include "heatingcosts/ui/TVXHKZeitForm.h"
#include "heatingcosts/ui/TVXQRDPrWasDlg.h"
#include "heatingcosts/ui/TVXWillkForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kHilfe[] = {348, 387, 388, 397, 382, 381};

QString aSatzKnopf()
{
    return ArgeDatei::neuStd() ? QStringLiteral("2.  Einlesen der A-Sätze ( DTA302_JJJJMMTThhmm.DAT )   ")
                               : QStringLiteral("2.  Einlesen der A-Sätze ( DTTECA )                    ");
}

QString dVorschauKnopf()
{
    return ArgeDatei::neuStd() ? QStringLiteral("Vorschau der Abrechnungsdaten (DTD302_JJJMMTThhmm.DAT)     ")
                               : QStringLiteral("Vorschau der Abrechnungsdaten Heizung (D-Satz - DTTECD)    ");
}

// Del on the companies' grid deletes as the button does.
class EntfFilter : public QObject {
public:
    EntfFilter(QObject* parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            m_f();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_f;
};
}

TMainForm::TMainForm(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_firmen(db)
    , m_daten(db)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Heizkosten Export- und Import- Schnittstelle für Domvira"));
    m_firmaBearb = new TForm_AbrFirma_bearb(m_firmen, this);
    m_adressen = new TForm_Abr_Adresse(m_firmen, this);
    m_qmHeiz = new TForm_qmHeiz(db, this);
    m_warten = new TForm_a_laden(this);
    m_aLesen = new TForm_A_Lesen(db, *m_warten, this);
    m_daten.setAnzeige([this](int position, int maximum) { m_warten->setStand(position, maximum); });
    auto kosten = [&db](const char* name, int kategorie, bool mitMenge) {
        auto d = std::make_unique<Dataset>(
            db, QString::fromLatin1(name),
            QStringLiteral("select RECHNUNGSDATUM, %1BETRAG, MWST, %2 from HK_KOSTEN where ONR = :ONR and IHEIZEXT = %3 "
                           "order by RECHNUNGSDATUM, ID")
                .arg(mitMenge ? QStringLiteral("MENGE, ") : QString(),
                     mitMenge ? QStringLiteral("KOSTENART, KONTOSTR, HDART, HDBETRAG")
                              : QStringLiteral("KONTOSTR, KOSTENART, HDART, HDBETRAG"))
                .arg(kategorie));
        return d;
    };
    m_brenn = kosten("VXBrennIBQuery", 10, true);
    m_neben = kosten("VXHK_NebenIBQuery", 20, false);
    m_warm = kosten("VXHK_WarmIBQuery", 30, false);
    m_kalt = kosten("VXHK_KaltIBQuery", 40, false);
    m_zusatz = kosten("VXHK_ZusatzIBQuery", 50, false);
    m_wohn = std::make_unique<Dataset>(db, QStringLiteral("VXHK_WohnIBDataSet"),
                                       QStringLiteral("select ENR, EBEZ, QM, QMWARMW, WOHNVON, WOHNBIS, NAME, VNAME, MWSTAUSW "
                                                      "from HK_WOHN where ONR = :ONR order by ENR, WOHNVON"));

    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_zurueck = knopf(this, QStringLiteral("Btn_Zurueck"), QStringLiteral("&Zurück"));
    m_zurueck->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    m_beenden = knopf(this, QStringLiteral("Btn_Beenden"), QStringLiteral("&Beenden"));
    m_beenden->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    m_hilfeKnopf = knopf(this, QStringLiteral("Btn_Hilfe"), QStringLiteral(" &Hilfe"));
    m_hilfeKnopf->setShortcut(QKeySequence(Qt::Key_F1));
    bar->addWidget(m_zurueck);
    bar->addWidget(m_beenden);
    bar->addStretch();
    bar->addWidget(m_hilfeKnopf);
    lay->addLayout(bar);

    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook"));
    m_notebook->addWidget(baueStartseite());
    m_notebook->addWidget(baueExport());
    m_notebook->addWidget(baueExportSeite());
    m_notebook->addWidget(baueImport());
    m_notebook->addWidget(baueASatz());
    m_notebook->addWidget(baueEinstellungen());
    lay->addWidget(m_notebook, 1);

    connect(m_notebook, &QStackedWidget::currentChanged, this, &TMainForm::NotebookPageChanged);
    connect(m_zurueck, &QPushButton::clicked, this, &TMainForm::Btn_ZurueckClick);
    connect(m_beenden, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(m_hilfeKnopf, &QPushButton::clicked, this, [this] { showHelp(m_hilfe); });

    setFixedSize(800, 608);
    TVars::ApplyVistaLook(this);

    // Start state: without A records only the settings can be reached.
    m_initstat = Exportliste::initstat();
    m_datastat = Exportliste::datastat();
    try {
        const bool daten = Exportliste::hatASaetze(m_db);
        if (!daten)
            Exportliste::setDatastat(QStringLiteral("NONE"));
        m_export->setEnabled(daten);
        m_import->setEnabled(daten);
    } catch (const std::exception&) {
        m_export->setEnabled(false);
        m_import->setEnabled(false);
        fehler(QStringLiteral("0001"), QStringLiteral("Main_create"));
    }
    NotebookPageChanged(Startseite);
}

TMainForm::~TMainForm() = default;

QPushButton* TMainForm::knopf(QWidget* eltern, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    return b;
}

QListWidget* TMainForm::liste(const QString& name, bool ziel)
{
    QListWidget* l = Listenauswahl::liste(this, name);
    // The finished mark changes only through the finishing step.
    if (ziel)
        Listenauswahl::hakenNurDurchProgramm(l, m_setzen);
    return l;
}

int TMainForm::seite() const
{
    return m_notebook->currentIndex();
}

void TMainForm::setSeite(int s)
{
    if (m_notebook->currentIndex() == s)
        NotebookPageChanged(s);
    else
        m_notebook->setCurrentIndex(s);
}

void TMainForm::fehler(const QString& nummer, const QString& aktion)
{
    MsgDlg(QStringLiteral("Error %1 : Fehler MainForm : %2").arg(nummer, aktion), MsgKind::Information);
}

// ---- Pages ------------------------------------------------------------------------------------

QWidget* TMainForm::baueStartseite()
{
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("Startseite"));
    auto* l = new QVBoxLayout(s);
    l->addStretch();
    auto gross = [&](QPushButton*& b, const QString& name, const QString& text, const QString& hinweis) {
        b = knopf(s, name, text);
        b->setToolTip(hinweis);
        b->setMinimumSize(260, 64);
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 1.5);
        b->setFont(f);
        l->addWidget(b, 0, Qt::AlignHCenter);
    };
    gross(m_export, QStringLiteral("Btn_Export"), QStringLiteral("Export"), QStringLiteral("Abrechnungsdaten exportieren"));
    gross(m_import, QStringLiteral("Btn_Import"), QStringLiteral("Import"), QStringLiteral("Abrechnungsdaten importieren"));
    gross(m_einstellungen, QStringLiteral("Btn_Einstellungen"), QStringLiteral("Einstellungen"),
          QStringLiteral("Kontaktdaten erstellen/einlesen"));
    l->addStretch();
    connect(m_export, &QPushButton::clicked, this, &TMainForm::Btn_ExportClick);
    connect(m_import, &QPushButton::clicked, this, [this] { setSeite(ImportSeite); });
    connect(m_einstellungen, &QPushButton::clicked, this, &TMainForm::Btn_EinstellungenClick);
    return s;
}

QWidget* TMainForm::baueExport()
{
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("Export"));
    auto* g = new QGridLayout(s);
    g->addWidget(new QLabel(QStringLiteral("Objekte mit A-Sätzen:"), s), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Objekte für den Export:"), s), 0, 2);
    m_quelle = liste(QStringLiteral("SrcList_Export"), false);
    m_ziel = liste(QStringLiteral("DstList_Export"), true);
    g->addWidget(m_quelle, 1, 0);
    m_knoepfe = Listenauswahl::knoepfe(s, g);
    g->addWidget(m_ziel, 1, 2);
    auto* unten = new QVBoxLayout;
    m_kostenpunkte = knopf(s, QStringLiteral("Btn_Kostenpunkte"), QStringLiteral("2. Kostenpunkte überprüfen"));
    m_datenSpeichern = knopf(s, QStringLiteral("Btn_Daten_Speichern"), QStringLiteral("3. Daten speichern (B/K/M/L-Satz)"));
    m_anschreiben = knopf(s, QStringLiteral("Btn_Anschreiben_Export"), QStringLiteral("4. Anschreiben drucken"));
    for (QPushButton* b : {m_kostenpunkte, m_datenSpeichern, m_anschreiben}) {
        b->setEnabled(false);
        unten->addWidget(b, 0, Qt::AlignLeft);
    }
    g->addLayout(unten, 2, 0, 1, 3);
    connect(m_knoepfe.hinzu, &QPushButton::clicked, this, &TMainForm::Btn_IncludeClick);
    connect(m_knoepfe.alleHinzu, &QPushButton::clicked, this, &TMainForm::Btn_Include_AllClick);
    connect(m_knoepfe.entfernen, &QPushButton::clicked, this, &TMainForm::Btn_ExcludeClick);
    connect(m_knoepfe.alleEntfernen, &QPushButton::clicked, this, &TMainForm::Btn_Exclude_AllClick);
    connect(m_kostenpunkte, &QPushButton::clicked, this, &TMainForm::Btn_KostenpunkteClick);
    connect(m_ziel, &QListWidget::itemDoubleClicked, this, &TMainForm::Btn_KostenpunkteClick);
    connect(m_datenSpeichern, &QPushButton::clicked, this, [this] {
        // The print chooser's "Weiter" writes the files.
        QList<int> haeuser;
        for (int i = 0; i < m_ziel->count(); ++i)
            haeuser << Exportliste::hausNr(m_ziel->item(i)->text());
        TVXQRDPrWasDlg chooser(m_db, haeuser, this);
        if (chooser.exec() == QDialog::Accepted)
            SaveExportFiles();
    });
    connect(m_anschreiben, &QPushButton::clicked, this, &TMainForm::Btn_Anschreiben_ExportClick);
    return s;
}

QWidget* TMainForm::baueExportSeite()
{
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("ExportSeite"));
    auto* l = new QVBoxLayout(s);
    m_hausKopf = new QLabel(s);
    m_hausKopf->setObjectName(QStringLiteral("lblObjekt"));
    QFont f = m_hausKopf->font();
    f.setBold(true);
    m_hausKopf->setFont(f);
    l->addWidget(m_hausKopf);
    auto* kopf = new QGridLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Liegenschafts-Nr:"), s), 0, 0);
    m_liegNr = new QLabel(s);
    m_liegNr->setObjectName(QStringLiteral("lblLiegenschaftsNr"));
    kopf->addWidget(m_liegNr, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Abrechnungszeitraum lt. Wertstellungsdatum:"), s), 1, 0);
    m_zeitraum = new QLabel(s);
    m_zeitraum->setObjectName(QStringLiteral("lblZeitraum"));
    kopf->addWidget(m_zeitraum, 1, 1);
    kopf->addWidget(new QLabel(QStringLiteral("(Einstellungen in Domvira - Menü Haus - DATEN)"), s), 1, 2);
    kopf->setColumnStretch(2, 1);
    l->addLayout(kopf);
    m_exportTabs = new QTabWidget(s);
    m_exportTabs->setObjectName(QStringLiteral("PageControl_Export"));
    m_exportTabs->addTab(baueBrennstoffTab(), QStringLiteral("  Brennstoffkosten  "));
    m_exportTabs->addTab(baueKostenTab(*m_neben, QStringLiteral("cxGridHeizNeben")), QStringLiteral("   Heiznebenkosten   "));
    m_exportTabs->addTab(baueKostenTab(*m_zusatz, QStringLiteral("cxGridZusatz")), QStringLiteral(" Zusatzkosten Heizung "));
    m_exportTabs->addTab(baueKostenTab(*m_warm, QStringLiteral("cxGridWarm")), QStringLiteral(" Zusatzkosten Warmwasser "));
    m_exportTabs->addTab(baueKostenTab(*m_kalt, QStringLiteral("cxGridKalt")), QStringLiteral(" Zusatzkosten Kaltwasser "));
    m_exportTabs->addTab(baueWohnTab(), QStringLiteral(" Mieter -  Informationen "));
    l->addWidget(m_exportTabs, 1);
    return s;
}

namespace {
QLabel* kontenHinweis(QWidget* eltern)
{
    auto* h = new QLabel(QStringLiteral("Die Kostenart eines Kontos für die externe Heizkostenabrechnung wird im Kontenplan "
                                        "des Hauses festgelegt; falsch zugeordnete Kosten korrigieren Sie dort."),
                         eltern);
    h->setWordWrap(true);
    return h;
}

QTableView* grid(QWidget* eltern, Dataset& d, const QString& name)
{
    auto* g = new QTableView(eltern);
    g->setObjectName(name);
    g->setModel(&d);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

void kostenSpalten(Dataset& d)
{
    d.setCaption(QStringLiteral("RECHNUNGSDATUM"), QStringLiteral("W-Datum"));
    d.setCaption(QStringLiteral("MWST"), QStringLiteral("enth. Mwst"));
    d.setCaption(QStringLiteral("KONTOSTR"), d.selectSql().contains(QStringLiteral("MENGE")) ? QStringLiteral("KONTOSTR")
                                                                                            : QStringLiteral("Buchungskonto"));
    d.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral(",0.00"));
    d.setDisplayFormat(QStringLiteral("MWST"), QStringLiteral(",0.00"));
    d.setDisplayFormat(QStringLiteral("HDBETRAG"), QStringLiteral(",0.00"));
    d.setDisplayFormat(QStringLiteral("MENGE"), QStringLiteral(",0.000"));
}
}

QWidget* TMainForm::baueBrennstoffTab()
{
    auto* t = new QWidget;
    auto* l = new QVBoxLayout(t);
    auto* art = new QHBoxLayout;
    art->addWidget(new QLabel(QStringLiteral("Brennstoffart:"), t));
    m_brennstoffName = new QLabel(t);
    m_brennstoffName->setObjectName(QStringLiteral("lblBrennstoffart"));
    art->addWidget(m_brennstoffName);
    art->addStretch();
    l->addLayout(art);
    auto* g = new QGridLayout;
    auto zeile = [&](int r, const QString& text, TNumberEdit*& menge, TNumberEdit*& betrag, QDateEdit*& datum,
                     const char* nameMenge, const char* nameBetrag, const char* nameDatum) {
        auto* c = new QLabel(text, t);
        menge = new TNumberEdit(t);
        menge->setObjectName(QString::fromLatin1(nameMenge));
        menge->setDisplayFormat(QStringLiteral("#,##0.000"));
        menge->setMaxLength(12);
        auto* einheit = new QLabel(t);
        m_einheiten << einheit;
        betrag = new TNumberEdit(t);
        betrag->setObjectName(QString::fromLatin1(nameBetrag));
        betrag->setDisplayFormat(QStringLiteral("#,##0.00"));
        betrag->setMaxLength(12);
        auto* eur = new QLabel(QStringLiteral("EUR"), t);
        datum = new QDateEdit(t);
        datum->setObjectName(QString::fromLatin1(nameDatum));
        datum->setCalendarPopup(true);
        datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        auto* heute = new QPushButton(QStringLiteral("Heute"), t);
        QDateEdit* d = datum;
        connect(heute, &QPushButton::clicked, this, [d] { d->setDate(QDate::currentDate()); });
        g->addWidget(c, r, 0);
        g->addWidget(menge, r, 1);
        g->addWidget(einheit, r, 2);
        g->addWidget(betrag, r, 3);
        g->addWidget(eur, r, 4);
        g->addWidget(datum, r, 5);
        g->addWidget(heute, r, 6);
        m_bestandFelder << c << menge << einheit << betrag << eur << datum << heute;
        connect(menge, &QLineEdit::textEdited, this, [this] { m_geaendert = true; });
        connect(betrag, &QLineEdit::textEdited, this, [this] { m_geaendert = true; });
        connect(datum, &QDateEdit::dateChanged, this, [this] { m_geaendert = true; });
        datum->installEventFilter(this);
    };
    zeile(0, QStringLiteral("Anfangsbestand:"), m_mengeAnfang, m_betragAnfang, m_datumAnfang, "Num_Menge_Anfang",
          "Num_Betrag_Anfang", "DTP_Anfang");
    zeile(1, QStringLiteral("Endbestand:"), m_mengeEnde, m_betragEnde, m_datumEnde, "Num_Menge_Ende", "Num_Betrag_Ende",
          "DTP_Ende");
    g->setColumnStretch(7, 1);
    l->addLayout(g);
    auto* rot = new QLabel(QStringLiteral("Bitte geben Sie mindestens den Endbestand und das Datum des Endbestands an."), t);
    rot->setObjectName(QStringLiteral("lblEndbestandHinweis"));
    rot->setStyleSheet(QStringLiteral("color: red;"));
    m_bestandFelder << rot;
    l->addWidget(rot);
    kostenSpalten(*m_brenn);
    m_grids << grid(t, *m_brenn, QStringLiteral("cxGridBrenn"));
    l->addWidget(m_grids.back(), 1);
    l->addWidget(kontenHinweis(t));
    return t;
}

QWidget* TMainForm::baueKostenTab(Dataset& d, const QString& name)
{
    auto* t = new QWidget;
    auto* l = new QVBoxLayout(t);
    kostenSpalten(d);
    m_grids << grid(t, d, name);
    l->addWidget(m_grids.back(), 1);
    l->addWidget(kontenHinweis(t));
    return t;
}

QWidget* TMainForm::baueWohnTab()
{
    auto* t = new QWidget;
    auto* l = new QVBoxLayout(t);
    Dataset& d = *m_wohn;
    d.setCaption(QStringLiteral("EBEZ"), QStringLiteral("Bezeichnung"));
    d.setCaption(QStringLiteral("QM"), QStringLiteral("m² Heizung"));
    d.setCaption(QStringLiteral("QMWARMW"), QStringLiteral("m² Warmw."));
    d.setCaption(QStringLiteral("WOHNVON"), QStringLiteral("Abrechnung von"));
    d.setCaption(QStringLiteral("WOHNBIS"), QStringLiteral("Abrechnung bis"));
    d.setCaption(QStringLiteral("VNAME"), QStringLiteral("Vorname"));
    d.setCaption(QStringLiteral("MWSTAUSW"), QStringLiteral("MwSt."));
    d.setDisplayFormat(QStringLiteral("QM"), QStringLiteral(",0.00"));
    d.setDisplayFormat(QStringLiteral("QMWARMW"), QStringLiteral(",0.00"));
    d.setTextHandler(QStringLiteral("ENR"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() ? QString() : QStringLiteral("%1").arg(v.toInt(), 3, 10, QChar(u'0'));
    });
    m_grids << grid(t, d, QStringLiteral("cxGridWohn"));
    l->addWidget(m_grids.back(), 1);
    m_fertig = new QCheckBox(QStringLiteral("Diese Objekt ist fertig überprüft und kann in der Auswahlliste somit als "
                                            "FERTIG gekennzeichnet werden."),
                             t);
    m_fertig->setObjectName(QStringLiteral("Cbx_Objekt_fertig"));
    l->addWidget(m_fertig);
    l->addWidget(kontenHinweis(t));
    return t;
}

QWidget* TMainForm::baueEinstellungen()
{
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("Einstellungen"));
    auto* l = new QVBoxLayout(s);
    m_einstellungsTabs = new QTabWidget(s);
    l->addWidget(m_einstellungsTabs);

    auto* a = new QWidget;
    auto* al = new QVBoxLayout(a);
    auto* zumASatz = knopf(a, QStringLiteral("Btn_A_erstellen"), QStringLiteral("1.  Datenblatt für A-Satz erstellen"));
    m_aSaetze = knopf(a, QStringLiteral("Btn_A_Einlesen"), aSatzKnopf());
    al->addWidget(zumASatz, 0, Qt::AlignLeft);
    al->addWidget(m_aSaetze, 0, Qt::AlignLeft);
    al->addStretch();
    connect(zumASatz, &QPushButton::clicked, this, &TMainForm::Btn_A_erstellenClick);
    connect(m_aSaetze, &QPushButton::clicked, this, &TMainForm::Btn_A_einlesenClick);
    auto* alleA = knopf(a, QStringLiteral("Btn_ShowAll_A"), QStringLiteral("3.  Alle vorhandenen A-Sätze anzeigen"));
    al->insertWidget(2, alleA, 0, Qt::AlignLeft);
    connect(alleA, &QPushButton::clicked, this, &TMainForm::Btn_ShowAll_AClick);
    m_einstellungsTabs->addTab(a, QStringLiteral("A Satz"));

    m_einstellungsTabs->addTab(baueVerwalterTab(), QStringLiteral("Verwalterdaten"));

    auto* f = new QWidget;
    auto* fl = new QVBoxLayout(f);
    auto* fb = new QHBoxLayout;
    auto* hinzu = knopf(f, QStringLiteral("Btn_Abr_Hinzu"), QStringLiteral(" H&inzufügen "));
    auto* loeschen = knopf(f, QStringLiteral("Btn_Abr_loeschen"), QStringLiteral(" &Löschen    "));
    auto* bearb = knopf(f, QStringLiteral("Btn_Abr_Bearbeiten"), QStringLiteral(" B&earbeiten  "));
    auto* auswahl = knopf(f, QStringLiteral("Btn_Abr_Auswahl"), QStringLiteral("  &Auswählen "));
    for (QPushButton* b : {hinzu, loeschen, bearb, auswahl})
        fb->addWidget(b);
    fb->addStretch();
    fl->addLayout(fb);
    m_firmenGrid = new QTableView(f);
    m_firmenGrid->setObjectName(QStringLiteral("cxGridVXMainAbrFirma"));
    m_firmenGrid->setModel(&m_firmen.firmen());
    m_firmenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_firmenGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_firmenGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_firmenGrid->verticalHeader()->hide();
    fl->addWidget(m_firmenGrid, 1);
    auto* box = new QGroupBox(QStringLiteral("Anschrift der Abrechnungsfirma"), f);
    auto* bl = new QVBoxLayout(box);
    m_standardBox = new QLabel(box);
    m_standardBox->setObjectName(QStringLiteral("lblStandardFirma"));
    m_standardBox->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bl->addWidget(m_standardBox);
    auto* hinweis = new QLabel(
        QStringLiteral("Die Standard-Abrechnungsfirma ist die Firma, mit der Sie am häufigsten zusammenarbeiten.\n"
                       "Geben Sie immer die Kundennummer ein, unter der die Abrechnungsfirma Sie führt; sie wird beim "
                       "Einlesen der A-Sätze angezeigt oder auf der Seite der A-Sätze mit der Schaltfläche, die alle "
                       "A-Sätze zeigt."),
        box);
    hinweis->setWordWrap(true);
    bl->addWidget(hinweis);
    fl->addWidget(box);
    m_einstellungsTabs->addTab(f, QStringLiteral("Abrechnungsfirmen"));

    connect(hinzu, &QPushButton::clicked, this, &TMainForm::Btn_Abr_HinzuClick);
    connect(bearb, &QPushButton::clicked, this, &TMainForm::Btn_Abr_BearbeitenClick);
    connect(auswahl, &QPushButton::clicked, this, &TMainForm::Btn_Abr_AuswahlClick);
    connect(m_firmenGrid, &QTableView::doubleClicked, this, &TMainForm::Btn_Abr_AuswahlClick);
    connect(loeschen, &QPushButton::clicked, this, &TMainForm::Btn_Abr_loeschenClick);
    m_firmenGrid->installEventFilter(new EntfFilter(this, [this] { Btn_Abr_loeschenClick(); }));
    connect(m_firmenGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { if (i.isValid()) m_firmen.firmen().setCurrentRow(i.row()); });
    return s;
}

// ---- Start and navigation ---------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_ersterShow)
        return;
    m_ersterShow = false;
    try {
        QApplication::restoreOverrideCursor();
        setSeite(Startseite);
        m_aSaetze->setText(aSatzKnopf());
        if (m_initstat == QStringLiteral("NEU")) {
            TVXWillkForm w(this);
            w.exec();
            m_initstat = Exportliste::initstat();
        }
    } catch (const std::exception&) {
        fehler(QStringLiteral("0004"), QStringLiteral("Main_show"));
    }
}

bool TMainForm::eventFilter(QObject* o, QEvent* e)
{
    // Enter in a date field of the stock moves on.
    if (e->type() == QEvent::KeyPress && (o == m_datumAnfang || o == m_datumEnde)
        && TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TMainForm::NotebookPageChanged(int s)
{
    try {
        if (s >= 0 && s < 6)
            m_hilfe = kHilfe[s];
        switch (s) {
        case Export:
            gridsSchliessen();
            break;
        case ExportSeite: {
            const Exportdaten::Haus& h = m_daten.haus();
            m_hausKopf->setText(QStringLiteral(" %1: %2, %3, %4").arg(h.nr(), h.obez, h.ostrasse, h.oplzort));
            m_zeitraum->setText(h.von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                                + h.bis.toString(QStringLiteral("dd.MM.yyyy")));
            break;
        }
        case ImportSeite: {
            const bool neu = ArgeDatei::neuStd();
            m_wasser->setVisible(!neu);
            m_dVorschau->setText(dVorschauKnopf());
            // A take-over always follows a preview made on this visit of the page.
            importKnoepfe(true, true, false, false);
            break;
        }
        case ASatzdaten:
            m_wohnungenKnopf->setEnabled(false);
            m_datenblatt->setEnabled(false);
            m_anschreibenA->setEnabled(false);
            break;
        case Einstellungen:
            verwalterLaden();
            m_firmen.oeffnen();
            standardAnzeigen();
            break;
        default:
            break;
        }
        m_beenden->setVisible(s == Startseite);
        m_zurueck->setVisible(s != Startseite);
    } catch (const std::exception&) {
        fehler(QStringLiteral("0005"), QStringLiteral("Notebo_change"));
    }
}

void TMainForm::Btn_ZurueckClick()
{
    switch (seite()) {
    case Export:
        SaveListState();
        setSeite(Startseite);
        break;
    case ExportSeite:
        fertigstellen();
        break;
    case ASatzdaten:
        setSeite(Einstellungen);
        break;
    case Einstellungen:
        m_firmen.schliessen();
        setSeite(Startseite);
        break;
    default:
        setSeite(Startseite);
        break;
    }
}

void TMainForm::Btn_EinstellungenClick()
{
    try {
        m_firmen.standard().close();
        m_firmen.standard().open();
        m_einstellungsTabs->setCurrentIndex(0);
        setSeite(Einstellungen);
    } catch (const std::exception&) {
        m_firmen.standard().close();
        fehler(QStringLiteral("0007"), QStringLiteral("Einstellungen"));
    }
}

// ---- Export list ------------------------------------------------------------------------------

void TMainForm::GetObjekte()
{
    m_setzen = true;
    m_quelle->clear();
    m_ziel->clear();
    try {
        QStringList quelle = Exportliste::haeuser(m_db);
        const auto ziel = Exportliste::wiederherstellen(m_db, quelle, Exportliste::gespeichert(UserDatenPfad));
        m_quelle->addItems(quelle);
        for (const Exportliste::Eintrag& e : ziel) {
            auto* it = new QListWidgetItem(e.text, m_ziel);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setData(Qt::UserRole, e.fertig);
            it->setCheckState(e.fertig ? Qt::Checked : Qt::Unchecked);
        }
    } catch (const std::exception&) {
        m_quelle->clear();
        m_ziel->clear();
        fehler(QStringLiteral("0007"), QStringLiteral("Get_Objekte"));
    }
    m_setzen = false;
    UpdateExportButtons();
}

void TMainForm::SaveListState()
{
    QList<Exportliste::Eintrag> liste;
    for (int i = 0; i < m_ziel->count(); ++i)
        liste.append({m_ziel->item(i)->text(), m_ziel->item(i)->checkState() == Qt::Checked});
    QString text;
    if (!Exportliste::speichern(UserDatenPfad, liste, &text))
        MsgDlg(text, MsgKind::Information);
}

void TMainForm::UpdateExportButtons()
{
    Listenauswahl::freigeben(m_knoepfe, m_quelle, m_ziel);
}

void TMainForm::fertigeFreigeben()
{
    bool alle = m_ziel->count() > 0;
    for (int i = 0; i < m_ziel->count(); ++i)
        alle = alle && m_ziel->item(i)->checkState() == Qt::Checked;
    m_datenSpeichern->setEnabled(alle);
    m_anschreiben->setEnabled(alle);
}

void TMainForm::Btn_ExportClick()
{
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        GetObjekte();
        if (m_ziel->count() > 0 || m_quelle->count() > 0) {
            fertigeFreigeben();
            m_kostenpunkte->setEnabled(m_ziel->count() > 0);
            if (m_quelle->count() > 0)
                m_quelle->setCurrentRow(0);
            if (m_ziel->count() > 0)
                m_ziel->setCurrentRow(0);
        }
        QApplication::restoreOverrideCursor();
        setSeite(Export);
        m_quelle->setFocus();
    } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
        fehler(QStringLiteral("0007"), QStringLiteral("Export"));
    }
}

namespace {
void verschieben(QListWidget* von, QListWidget* nach, bool nurAusgewaehlte, bool& setzen)
{
    setzen = true;
    for (int i = von->count() - 1; i >= 0; --i) {
        QListWidgetItem* it = von->item(i);
        if (nurAusgewaehlte && !it->isSelected())
            continue;
        const QString text = it->text();
        delete von->takeItem(i);
        auto* neu = new QListWidgetItem(text, nach);
        if (nach->objectName() == QStringLiteral("DstList_Export")) {
            neu->setFlags(neu->flags() | Qt::ItemIsUserCheckable);
            neu->setData(Qt::UserRole, false);
            neu->setCheckState(Qt::Unchecked);
        }
    }
    setzen = false;
}
}

bool TMainForm::auswahlVerschieben(QListWidget* von, QListWidget* nach)
{
    if (von->selectedItems().isEmpty())
        return false;
    verschieben(von, nach, true, m_setzen);
    UpdateExportButtons();
    if (m_quelle->count())
        m_quelle->setCurrentRow(0);
    if (m_ziel->count())
        m_ziel->setCurrentRow(0);
    fertigeFreigeben();
    return true;
}

void TMainForm::Btn_IncludeClick()
{
    if (auswahlVerschieben(m_quelle, m_ziel))
        m_kostenpunkte->setEnabled(true);
}

void TMainForm::Btn_Include_AllClick()
{
    verschieben(m_quelle, m_ziel, false, m_setzen);
    if (m_ziel->count())
        m_ziel->setCurrentRow(0);
    m_kostenpunkte->setEnabled(true);
    fertigeFreigeben();
    UpdateExportButtons();
}

void TMainForm::Btn_ExcludeClick()
{
    if (auswahlVerschieben(m_ziel, m_quelle))
        m_kostenpunkte->setEnabled(m_ziel->count() > 0);
}

void TMainForm::Btn_Exclude_AllClick()
{
    verschieben(m_ziel, m_quelle, false, m_setzen);
    if (m_quelle->count())
        m_quelle->setCurrentRow(0);
    UpdateExportButtons();
    m_kostenpunkte->setEnabled(false);
    m_datenSpeichern->setEnabled(false);
    m_anschreiben->setEnabled(false);
}

// ---- Export detail page -----------------------------------------------------------------------

void TMainForm::allgemeinerFehler(const std::exception& e)
{
    // What the collection steps do not catch themselves: shown as the program shows it.
    if (const auto* d = dynamic_cast<const DbError*>(&e))
        MsgDlg(d->message(), MsgKind::Error);
    else
        MsgDlg(QStringLiteral("Ein Fehler ist aufgetreten: ") + QString::fromLocal8Bit(e.what()), MsgKind::Error);
}

QListWidgetItem* TMainForm::hausEintrag() const
{
    const auto gefunden = m_ziel->findItems(m_hausEintrag, Qt::MatchExactly);
    return gefunden.isEmpty() ? nullptr : gefunden.first();
}

bool TMainForm::GetSelectedObject()
{
    QListWidgetItem* it = nullptr;
    for (int i = 0; i < m_ziel->count() && !it; ++i)
        if (m_ziel->item(i)->isSelected())
            it = m_ziel->item(i);
    if (!it)
        return false;
    try {
        m_hausEintrag = it->text();
        switch (m_daten.GetSelectedObject(it->text())) {
        case Exportdaten::Auswahl::Ok:
            return true;
        case Exportdaten::Auswahl::KeinZeitraum: {
            // Neither a heating nor a service-charge period: ask instead of guessing.
            const Exportdaten::Haus& h = m_daten.haus();
            TVXHKZeitForm z(h.nr() + QStringLiteral(" -> ") + h.obez, this);
            if (z.exec() != QDialog::Accepted)
                return false;
            m_daten.haus().von = z.von();
            m_daten.haus().bis = z.bis();
            if (z.uebernehmen()) {
                try {
                    m_daten.zeitraumUebernehmen(z.von(), z.bis());
                } catch (const std::exception&) {
                    MsgDlg(QStringLiteral(" Error 0001 : Fehler HKZeitraum : HKset."), MsgKind::Information);
                }
            }
            return true;
        }
        default:
            return false;
        }
    } catch (const std::exception&) {
        fehler(QStringLiteral("0009"), QStringLiteral("Get_Selected_Object"));
        return false;
    }
}

Dataset& TMainForm::kostenGrid(int kategorie)
{
    switch (kategorie) {
    case 20:
        return *m_neben;
    case 30:
        return *m_warm;
    case 40:
        return *m_kalt;
    case 50:
        return *m_zusatz;
    default:
        return *m_brenn;
    }
}

void TMainForm::gridsSchliessen()
{
    for (Dataset* d : {m_brenn.get(), m_neben.get(), m_warm.get(), m_kalt.get(), m_zusatz.get(), m_wohn.get()})
        d->close();
}

void TMainForm::gridsOeffnen()
{
    for (Dataset* d : {m_brenn.get(), m_neben.get(), m_warm.get(), m_kalt.get(), m_zusatz.get(), m_wohn.get()}) {
        d->close();
        d->setParam(QStringLiteral("ONR"), m_daten.haus().onr);
        d->open();
    }
    for (QTableView* g : m_grids)
        g->resizeColumnsToContents();
}

void TMainForm::SetObjectData()
{
    for (TNumberEdit* e : {m_mengeAnfang, m_betragAnfang, m_mengeEnde, m_betragEnde}) {
        e->setValue(0);
        e->clear();
    }
    m_daten.SetObjectData();
    const Exportdaten::Haus& h = m_daten.haus();
    m_liegNr->setText(h.liegenschaftsNr);
    m_brennstoffName->setText(h.brennstoffName);
    for (QLabel* e : m_einheiten)
        e->setText(h.einheit);
    m_datumAnfang->setDate(h.von);
    m_datumEnde->setDate(h.bis);
    const bool mitBestand = !Brennstoffe::ohneBestand(h.brennstoff);
    for (QWidget* w : m_bestandFelder)
        w->setVisible(mitBestand);
    if (mitBestand) {
        if (const auto b = m_daten.gespeicherterBestand()) {
            if (b->anfangDatum.isValid())
                m_datumAnfang->setDate(b->anfangDatum);
            if (b->endDatum.isValid())
                m_datumEnde->setDate(b->endDatum);
            auto setzen = [](TNumberEdit* e, const std::optional<double>& v) {
                if (v) {
                    e->setValue(*v);
                    e->ShowValue();
                }
            };
            setzen(m_mengeAnfang, b->anfangMenge);
            setzen(m_betragAnfang, b->anfangBetrag);
            setzen(m_mengeEnde, b->endMenge);
            setzen(m_betragEnde, b->endBetrag);
        }
    }
    m_geaendert = false;
}

Exportdaten::Bestand TMainForm::bestand() const
{
    auto wert = [](TNumberEdit* e) -> std::optional<double> {
        if (e->text().trimmed().isEmpty())
            return std::nullopt;
        e->ParseText();
        return e->Value();
    };
    Exportdaten::Bestand b;
    b.anfangMenge = wert(m_mengeAnfang);
    b.anfangBetrag = wert(m_betragAnfang);
    b.endMenge = wert(m_mengeEnde);
    b.endBetrag = wert(m_betragEnde);
    b.anfangDatum = m_datumAnfang->date();
    b.endDatum = m_datumEnde->date();
    return b;
}

bool TMainForm::SetBSatz()
{
    if (!m_daten.SetBSatz(bestand())) {
        m_exportTabs->setCurrentIndex(0);
        return false;
    }
    m_geaendert = false;
    return true;
}

void TMainForm::Btn_KostenpunkteClick()
{
    SaveListState();
    if (m_ziel->selectedItems().isEmpty())
        return;
    auto ende = [this] {
        m_warten->hide();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    };
    try {
        if (!GetSelectedObject()) {
            ende();
            return;
        }
        m_qmHeiz->setHaus(m_daten.haus());
        m_qmHeiz->exec();
        if (m_qmHeiz->abgebrochen())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (QListWidgetItem* it = hausEintrag()) {
            m_setzen = true;
            it->setData(Qt::UserRole, false);
            it->setCheckState(Qt::Unchecked);
            m_setzen = false;
        }
        fertigeFreigeben();
        m_fertig->setChecked(false);
        m_warten->zeigen();
        if (!m_daten.GetEinheiten(m_qmHeiz->schluessel()) || !m_daten.GetKosten()) {
            ende();
            return;
        }
        gridsOeffnen();
        setSeite(ExportSeite);
        m_exportTabs->setCurrentIndex(0);
        SetObjectData();
        ende();
    } catch (const Schrittfehler& e) {
        ende();
        fehler(e.nummer, e.aktion);
    } catch (const std::exception& e) {
        ende();
        allgemeinerFehler(e);
    }
}

void TMainForm::fertigstellen()
{
    try {
        QListWidgetItem* it = hausEintrag();
        auto markieren = [&](bool fertig) {
            if (!it)
                return;
            m_setzen = true;
            it->setData(Qt::UserRole, fertig);
            it->setCheckState(fertig ? Qt::Checked : Qt::Unchecked);
            m_setzen = false;
        };
        bool fertig = m_fertig->isChecked();
        if (!fertig) {
            const QString frage =
                QStringLiteral("Sie haben die Kostenpunkte und die Mieterinformationen für das Objekt: %1 überprüft,\r"
                               "wollen Sie dieses Objekt für den Export als \"fertig\" markieren ? Alle Objekte müssen als\r"
                               "\"überprüft\" gekennzeichnet sein, um die Exportdaten erstellen zu können.")
                    .arg(m_daten.haus().nr());
            fertig = MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, 14) == mrYes;
            if (!fertig) {
                if (m_geaendert && !SetBSatz())
                    return;
                m_geaendert = false;
                markieren(false);
                m_wohn->close();
                setSeite(Export);
                fertigeFreigeben();
                SaveListState();
                return;
            }
        }
        if (!SetBSatz())
            return;
        markieren(true);
        m_wohn->close();
        setSeite(Export);
        fertigeFreigeben();
        SaveListState();
    } catch (const std::exception& e) {
        allgemeinerFehler(e);
    }
}

// ---- Export files -----------------------------------------------------------------------------

void TMainForm::SaveExportFiles()
{
    auto ende = [this] {
        m_warten->hide();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    };
    try {
        QList<int> haeuser;
        for (int i = 0; i < m_ziel->count(); ++i)
            haeuser << Exportliste::hausNr(m_ziel->item(i)->text());
        // Every record is built before a file is chosen: a record that does not fit
        // stops the run with nothing written.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_warten->zeigen();
        Exportsaetze saetze(m_db);
        saetze.setAnzeige([this](int position, int maximum) { m_warten->setStand(position, maximum); });
        const bool ok = saetze.erstellen(haeuser);
        ende();
        if (!ok) {
            MsgDlg(saetze.fehler(), MsgKind::Information);
            return;
        }
        const ArgeDatei datei;
        QDir().mkpath(ArgeDatei::exportOrdner());
        auto waehlen = [this](const QString& titel, const QString& name) {
            const QString vorschlag = QDir(ArgeDatei::exportOrdner()).filePath(name);
            if (m_speichernUnter)
                return m_speichernUnter(titel, vorschlag);
            return QFileDialog::getSaveFileName(this, titel, vorschlag, QString(), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
        };
        QString text;
        const QString bk = waehlen(ArgeDatei::kTitelBK, datei.nameBK());
        if (bk.isEmpty())
            return;
        switch (ArgeDatei::schreiben(bk, saetze.bk(), &text)) {
        case ArgeDatei::Ergebnis::Geschrieben:
            break;
        case ArgeDatei::Ergebnis::NichtErsetzt:
            return;
        case ArgeDatei::Ergebnis::Fehler:
            MsgDlg(text, MsgKind::Information);
            return;
        }
        const QString ml = waehlen(ArgeDatei::kTitelML, datei.nameML());
        ArgeDatei::Ergebnis e = ArgeDatei::Ergebnis::NichtErsetzt;
        if (!ml.isEmpty())
            e = ArgeDatei::schreiben(ml, saetze.ml(), &text);
        if (e == ArgeDatei::Ergebnis::Fehler) {
            MsgDlg(text, MsgKind::Information);
            return;
        }
        if (e == ArgeDatei::Ergebnis::NichtErsetzt) {
            MsgDlg(QStringLiteral("Die M/L-Datei wurde nicht gespeichert; gespeichert ist nur die B/K-Datei:\r") + bk,
                   MsgKind::Information);
            return;
        }
        MsgDlg(ArgeDatei::kMsgGespeichert, MsgKind::Information);
        m_anschreiben->setEnabled(true);
    } catch (const Schrittfehler& e) {
        ende();
        fehler(e.nummer, e.aktion);
    } catch (const std::exception&) {
        ende();
        fehler(QStringLiteral("0010"), QStringLiteral("Speichern"));
    }
}

void TMainForm::Btn_Anschreiben_ExportClick()
{
    m_adressen->setBrief(TForm_Abr_Adresse::Brief::Kosten);
    if (m_adressen->exec() != mrOk || !m_adressen->gewaehlt())
        return;
    try {
        // The administrator of the current house signs; before any house was checked, of the list's first.
        int onr = m_daten.haus().onr;
        if (onr == 0 && m_ziel->count() > 0)
            onr = Exportliste::hausNr(m_ziel->item(0)->text());
        auto zeilen = std::make_shared<report::ReportRows>(
            Anschreiben::daten(m_db, onr, *m_adressen->gewaehlt(), Anschreiben::kBetreffKosten));
        auto doc = std::make_shared<report::ReportDocument>(report::prepareReport(
            Kontrolllisten::layout(Anschreiben::kTypKosten), Anschreiben::binder(zeilen), report::ReportTexts{},
            aktuelleBerichtsumgebung()));
        if (briefVorschau) {
            briefVorschau(*doc);
            return;
        }
        auto* vorschau = new TPreviewForm(doc, nullptr);
        vorschau->layoutName = doc->title;
        vorschau->show();
        vorschau->zoomToWidth();
    } catch (const std::exception& e) {
        allgemeinerFehler(e);
    }
}

// ---- A records ------------------------------------------------------------------------------

void TMainForm::Btn_A_einlesenClick()
{
    int anzahl = 0;
    const ArgeDatei::Dialog dialog = ArgeDatei::aSaetzeOeffnen();
    const QString pfad = m_oeffnen ? m_oeffnen(dialog.titel, dialog.filter)
                                   : QFileDialog::getOpenFileName(this, dialog.titel, QString(), dialog.filter);
    if (pfad.isEmpty())
        return;
    QString meldung;
    if (!ASatzLeser::dateinameErlaubt(pfad, &meldung)) {
        MsgDlg(meldung, MsgKind::Information);
        return;
    }
    ASatzLeser leser(m_db);
    try {
        MsgDlg(QStringLiteral("Da es vorkommen kann, dass die von Ihrer Abrechnungsfirma gelieferten Daten\r"
                              "nicht dem ARGE-Standard entsprechen wird DVEXIM zunächst eine Überprüfung\r"
                              "durchführen und gegebenenfalls ein Fehlerprotokoll liefern."),
               MsgKind::Information);
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly))
            throw std::runtime_error(datei.errorString().toStdString());
        const QStringList zeilen = ASatzLeser::zeilen(datei.readAll());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_warten->zeigen();
        const bool ok = leser.pruefen(zeilen);
        m_warten->hide();
        QApplication::restoreOverrideCursor();
        if (!ok) {
            auto rows = std::make_shared<report::ReportRows>(Fehlerprotokoll::berichtZeilen(leser.protokoll().protokoll(u'A')));
            auto doc = std::make_shared<report::ReportDocument>(report::prepareReport(
                Kontrolllisten::layout(Fehlerprotokoll::kTyp), Fehlerprotokoll::binder(rows), report::ReportTexts{},
                aktuelleBerichtsumgebung()));
            berichtZeigen(doc, protokollVorschau);
            if (leser.gueltigeAnzahl() == 0 ||
                MsgDlg(ASatzLeser::frageGueltige(leser.gueltigeAnzahl()), MsgKind::Confirmation,
                       MsgButton::Yes | MsgButton::No) != mrYes)
                return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_warten->zeigen();
        anzahl = leser.einlesen(zeilen, [](const QString& text) { MsgDlg(text, MsgKind::Information, MsgButton::OK, 6); });
        m_db.commitRetaining();
        m_warten->hide();
        QApplication::restoreOverrideCursor();
    } catch (const std::exception&) {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        m_warten->hide();
        try {
            m_db.rollbackRetaining();
        } catch (const std::exception&) {
        }
        anzahl = 0;
        fehler(QStringLiteral("0028"), QStringLiteral("Einlesen"));
    }
    m_aLesen->setKundenNr(leser.kundenNr());
    m_aLesen->setAnzahl(anzahl);
    m_aLesen->exec();
    if (m_aLesen->uebernommen()) {
        m_datastat = QStringLiteral("SOME");
        m_export->setEnabled(true);
        m_import->setEnabled(true);
    }
}

// ---- Billing companies ------------------------------------------------------------------------

void TMainForm::standardAnzeigen()
{
    // The tab lists what identifies a company; number and mark stay in the default box.
    const Dataset& d = m_firmen.firmen();
    for (const QString& f : {QStringLiteral("ID"), QStringLiteral("STANDARD")})
        if (d.hasField(f))
            m_firmenGrid->setColumnHidden(d.fieldIndex(f), true);
    m_firmenGrid->resizeColumnsToContents();
    const auto f = m_firmen.standardFirma();
    if (!f) {
        m_standardBox->clear();
        return;
    }
    m_standardBox->setText(QStringLiteral("Firma: %1\nStrasse: %2\nPLZ Ort: %3\nTel: %4\nFax: %5\nMail: %6\nKundenNr.: %7")
                               .arg(f->firma, f->str, f->ort, f->tel, f->fax, f->mail, f->kundenNr));
}

void TMainForm::Btn_Abr_HinzuClick()
{
    m_firmaBearb->setFirmaId(-1);
    m_firmaBearb->exec();
    standardAnzeigen();
}

void TMainForm::Btn_Abr_BearbeitenClick()
{
    Dataset& d = m_firmen.firmen();
    if (!d.isOpen() || d.isEmpty())
        return;
    m_firmaBearb->setFirmaId(qint16(d.value(QStringLiteral("ID")).toInt()));
    m_firmaBearb->exec();
    standardAnzeigen();
}

void TMainForm::Btn_Abr_AuswahlClick()
{
    Dataset& d = m_firmen.firmen();
    if (!d.isOpen() || d.isEmpty())
        return;
    try {
        m_firmen.alsStandard(d.value(QStringLiteral("ID")).toInt());
        standardAnzeigen();
    } catch (const std::exception&) {
        m_firmen.schliessen();
        fehler(QStringLiteral("0026"), QStringLiteral("Auswahl"));
    }
}

void TMainForm::Btn_Abr_loeschenClick()
{
    Dataset& d = m_firmen.firmen();
    if (!d.isOpen() || d.isEmpty())
        return;
    if (MsgDlg(Abrechnungsfirmen::kMsgLoeschen, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, 20) != mrYes)
        return;
    try {
        m_firmen.loeschen(d.value(QStringLiteral("ID")).toInt());
        standardAnzeigen();
    } catch (const std::exception&) {
        m_firmen.schliessen();
        fehler(QStringLiteral("0027"), QStringLiteral("Löschen"));
    }
}

}
