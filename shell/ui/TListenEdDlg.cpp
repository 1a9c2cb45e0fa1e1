#include "shell/ui/TListenEdDlg.h"
#include "core/WindowRegistry.h"
#include "core/AppPaths.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/ui/DialogParts.h"
#include "core/ui/TEnterEdit.h"
#include "core/ui/TNumberEdit.h"
#include "shell/SettingsRules.h"
#include "core/ui/DialogBar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcListenEd, "domv.settingsdialog")

namespace domv {

namespace {
namespace S = VoreinstellungenSeite;
namespace R = SettingsRules;

// The dunning texts of cxDBMemo1 .. cxDBMemo12: tenants, then owners, by level.
const char* const kMahntexte[] = {"BMAHNEINL_1", "BMAHNABSCHL_1", "BMAHNEINL_2", "BMAHNABSCHL_2",
                                  "BMAHNEINL_3", "BMAHNABSCHL_3", "EMAHNEINL_1", "EMAHNABSCHL_1",
                                  "EMAHNEINL_2", "EMAHNABSCHL_2", "EMAHNEINL_3", "EMAHNABSCHL_3"};

// Headings of the pages that have no tree entry.
QString seitenName(int seite)
{
    switch (seite) {
    case 9:
        return QStringLiteral("HTML-Export");
    case 11:
        return QStringLiteral("CSV-Export");
    case 12:
        return QStringLiteral("ASCII-Export");
    }
    return {};
}

QString zahl2(const QVariant& v)
{
    return v.isNull() ? QString() : R::druckrandText(v.toDouble());
}

QString ganz(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toInt());
}

// A value of the row set only when it differs, so that an untouched NULL stays NULL.
void setzen(Dataset& row, const QString& feld, const QVariant& wert)
{
    const QVariant alt = row.value(feld);
    if (alt.isNull() && (wert.isNull() || (wert.typeId() == QMetaType::QString && wert.toString().isEmpty())))
        return;
    row.setValue(feld, wert);
}
}

TListenEdDlg* TListenEdDlg::ListenEdDlg = nullptr;

namespace {
// Where the one instance goes once it is needed.
struct Registrierung {
    bool aktiv = false;
    QPointer<QWidget> eltern;
};
Registrierung& registrierung()
{
    static Registrierung r;
    return r;
}
}

TListenEdDlg::TListenEdDlg(QWidget* parent, Optionen optionen)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ListenEdDlg"));
    setWindowTitle(QStringLiteral("Voreinstellungen"));
    m_bereit = false;
    if (optionen == Optionen::Laden)
        voreinstellungen().Mwst19Pruefen = false;

    auto liste = [this](Liste& l, const char* name, const char* spalte, const QString& titel, const QString& prompt,
                        int max = 0, QStringList TVars::*global = nullptr, bool doppelte = false) {
        l.box = new QListWidget(this);
        l.box->setObjectName(QString::fromLatin1(name));
        l.spalte = QString::fromLatin1(spalte);
        l.titel = titel;
        l.prompt = prompt;
        l.maxLaenge = max;
        l.global = global;
        l.doppelte = doppelte;
    };
    liste(m_anrede, "AnredeListBox", "ANREDE", QStringLiteral("Neue Anrede"), QStringLiteral("Anrede: "), 0, &TVars::AnredeListe);
    liste(m_banrede, "BAnredeListBox", "BANREDE", QStringLiteral("Neue Briefanrede"), QStringLiteral("Briefanrede: "), 0,
          &TVars::BAnredeListe, true);
    liste(m_titel, "TitelListBox", "TITEL", QStringLiteral("Neuer Titel"), QStringLiteral("Titel: "), 0, &TVars::TitelListe);
    liste(m_kategorien, "KatListBox", "KATEGOR", QStringLiteral("Neue Kategorie"), QStringLiteral("Kategorie: "), 30,
          &TVars::KategorListe);
    m_kategorien.kategorien = true;
    liste(m_abuTexte, "ABuTexteListBox", "ABUTEXTE", QStringLiteral("Buchungstext (Ausgaben)"), QStringLiteral("Text: "), 0,
          &TVars::ABuTexteListe);
    liste(m_ebuTexte, "EBuTexteListBox", "EBUTEXTE", QStringLiteral("Buchungstext (Einnahmen)"), QStringLiteral("Text: "), 0,
          &TVars::EBuTexteListe);
    liste(m_ubuTexte, "UbuTexteListBox", "UBUTEXTE", QStringLiteral("Umbuchungstext"), QStringLiteral("Text: "), 0,
          &TVars::UBuTexteListe);
    liste(m_taetigkeit, "ListBoxTaetigkeit", "", QStringLiteral("Neue Art der Tätigkeit"), QStringLiteral("Art der Tätigkeit: "), 0,
          &TVars::HDTaetigkeiten);
    liste(m_dienstleistung, "ListBoxDienstleistung", "", QStringLiteral("Neue Art der Leistung"),
          QStringLiteral("Art der Leistung: "), 0, &TVars::HDDienstleistungen);
    liste(m_oart, "OArtListBox", "OART", QStringLiteral("Neue Objektart"), QStringLiteral("Objektart: "), 0, &TVars::OArtListe);
    liste(m_eart, "EArtListBox", "EART", QStringLiteral("Neue Einheitenart"), QStringLiteral("Einheitenart: "), 0,
          &TVars::EArtListe);
    liste(m_bearbeiter, "BearbListBox", "TERMBEAR", QStringLiteral("Neuer Bearbeiter"), QStringLiteral("Bearbeiter: "));
    liste(m_versicherungen, "VersicherungenListBox", "VERSICHERUNGEN", QStringLiteral("Neue Versicherungsart"),
          QStringLiteral("Versicherungsart: "), 30);

    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    // Only while the VAT assistant asks for its 19 % rate: the way back without saving.
    m_abbrechen = addBarButton(bar, this, QStringLiteral("AbbrechenBtn"), QStringLiteral("&Abbrechen"));
    m_abbrechen->hide();
    m_hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"));
    bar->addStretch();
    lay->addLayout(bar);
    DialogParts::helpKey(this, 12);

    auto* body = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Bereich:"), this));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setFixedWidth(230);
    links->addWidget(m_tree, 1);
    body->addLayout(links);
    auto* rechts = new QVBoxLayout;
    m_ueberschrift = new QLabel(QStringLiteral("Einstellungen:"), this);
    m_ueberschrift->setObjectName(QStringLiteral("Label31"));
    QFont f = m_ueberschrift->font();
    f.setBold(true);
    m_ueberschrift->setFont(f);
    rechts->addWidget(m_ueberschrift);
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook1"));
    for (int i = 0; i < 23; ++i)
        m_notebook->addWidget(page(i));
    rechts->addWidget(m_notebook, 1);
    body->addLayout(rechts, 1);
    lay->addLayout(body, 1);
    buildTree();
    setMinimumSize(820, 560);
    resize(900, 600);

    connect(m_ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_abbrechen, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(12); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { treeChanged(item); });
    for (QComboBox* c : {m_suchMonate, m_datevKR, m_dvexim, m_trennz, m_lastKey, m_sepaVersion})
        c->installEventFilter(this);

    // The options of this workstation.
    if (optionen == Optionen::Laden)
        OptionenLaden();
    optionenAnzeigen();
    seiteZeigen(S::Objektarten);
    m_hefelder->setVisible(R::feldzuordnungVorhanden(Vars ? Vars->BasisPfad : AppPaths::programFolder()));
    TVars::ApplyVistaLook(this);
}

TListenEdDlg::~TListenEdDlg()
{
    if (ListenEdDlg == this) {
        ListenEdDlg = nullptr;
        CommandRegistry::instance().remove(QStringLiteral("Voreinstellungen2Click"));
    }
}

void TListenEdDlg::OptionenLaden()
{
    Voreinstellungen& v = voreinstellungen();
    v.Mwst19Pruefen = false;
    const IniFile ini(TVars::DomvIniFileName());
    v.laden(ini, Vars ? Vars->BasisPfad : AppPaths::programFolder());
    if (v.TextvPfad.isEmpty()) {
        QString wort;
        TVars::FindWinWord(true, wort);
        v.TextvPfad = wort;
    }
    if (Vars)
        v.inGlobalenZustand(*Vars);
}

TListenEdDlg* TListenEdDlg::instanz()
{
    if (!ListenEdDlg && registrierung().aktiv)
        ListenEdDlg = new TListenEdDlg(registrierung().eltern, Optionen::Anzeigen);
    return ListenEdDlg;
}

void TListenEdDlg::Registrieren(QWidget* parent)
{
    // The window waits for its first use; its options are needed from now on.
    if (!ListenEdDlg)
        OptionenLaden();
    registrierung() = {true, parent};
    CommandRegistry::instance().add(QStringLiteral("Voreinstellungen2Click"), [](CommandCall& call) {
        TListenEdDlg* dlg = instanz();
        if (!dlg)
            return;
        if (call.modus >= 0 || call.typ >= 0)
            dlg->SeiteWaehlen(call.modus, call.typ);
        call.ergebnis = dlg->Bearbeiten() ? 1 : 0;
        call.geaendert = dlg->OberflaecheGeaendert();
        if (call.geaendert)
            KlassischeMenues = dlg->AlteOberflaeche();
    });
    // Editors of other subsystems open it on one page ("Seite": "Kategorien" for the
    // contact categories); back "Kategorie", the category selected when it closed.
    WindowRegistry::instance().add(QStringLiteral("TListenEdDlg"), [](QVariantMap& f) {
        TListenEdDlg* dlg = instanz();
        if (!dlg)
            return false;
        if (f.value(QStringLiteral("Seite")).toString() == QLatin1String("Kategorien"))
            dlg->SeiteWaehlen(VoreinstellungenSeite::Kategorien);
        const bool gespeichert = dlg->Bearbeiten();
        f.insert(QStringLiteral("Kategorie"), voreinstellungen().KategorieGewaehlt);
        return gespeichert;
    });
}

void TListenEdDlg::Abmelden()
{
    registrierung() = {};
    WindowRegistry::instance().remove(QStringLiteral("TListenEdDlg"));
    CommandRegistry::instance().remove(QStringLiteral("Voreinstellungen2Click"));
    delete ListenEdDlg;
}

// ============================================================================
// Pages

void TListenEdDlg::SeiteWaehlen(int seite, int tab)
{
    if (seite >= 0 && seite < m_notebook->count()) {
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = m_tree->topLevelItem(i);
            if (item->data(0, Qt::UserRole).toInt() == seite)
                m_tree->setCurrentItem(item);
        }
        seiteZeigen(seite);
    }
    QTabWidget* tabs = m_tabs[std::size_t(Seite())];
    if (tab >= 0 && tabs && tab < tabs->count() && tabs->isTabVisible(tab))
        tabs->setCurrentIndex(tab);
}

int TListenEdDlg::Seite() const
{
    return m_notebook->currentIndex();
}

int TListenEdDlg::Tab() const
{
    const QTabWidget* tabs = m_tabs[std::size_t(Seite())];
    return tabs ? tabs->currentIndex() : -1;
}

void TListenEdDlg::treeChanged(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int seite = item->data(0, Qt::UserRole).toInt();
    if (seite >= 0)
        seiteZeigen(seite);
}

void TListenEdDlg::seiteZeigen(int seite)
{
    m_notebook->setCurrentIndex(seite);
    QString name = seitenName(seite);
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (m_tree->topLevelItem(i)->data(0, Qt::UserRole).toInt() == seite)
            name = m_tree->topLevelItem(i)->text(0);
    m_ueberschrift->setText(QStringLiteral("Einstellungen -> ") + name + u':');
}

void TListenEdDlg::textListeZeigen()
{
    m_abuTexte.box->setVisible(m_ausgaben->isChecked());
    m_ebuTexte.box->setVisible(!m_ausgaben->isChecked());
}

void TListenEdDlg::exportSchalter()
{
    for (Export* x : {&m_html, &m_csv, &m_ascii, &m_qif})
        x->programm->setEnabled(x->start->isChecked());
}

void TListenEdDlg::textverarbeitungSchalter()
{
    const bool extern_ = m_txtvExtern->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_txtvLabel), static_cast<QWidget*>(m_txtvPfad), static_cast<QWidget*>(m_txtvSuchen)})
        w->setEnabled(extern_);
}

void TListenEdDlg::textverarbeitungGewaehlt()
{
    textverarbeitungSchalter();
    // The recent documents belong to the other word processor.
    if (m_bereit && hauptfensterDienste().zuletztDokumenteLeeren)
        hauptfensterDienste().zuletztDokumenteLeeren();
}

void TListenEdDlg::zahlungsverkehrTabs()
{
    const bool schweiz = Land == 3;
    m_zahlungsEintrag->setText(0, schweiz ? QStringLiteral("Zahlscheine") : QStringLiteral("Lastschriften/Zahlungsverkehr"));
    QTabWidget* tabs = m_tabs[S::Zahlungsverkehr];
    tabs->setTabVisible(0, !schweiz);
    tabs->setTabVisible(1, schweiz);
    tabs->setCurrentIndex(schweiz ? 1 : 0);
    if (Seite() == S::Zahlungsverkehr)
        seiteZeigen(S::Zahlungsverkehr);
}

// ============================================================================
// Options of this workstation

void TListenEdDlg::optionenAnzeigen()
{
    const Voreinstellungen& v = voreinstellungen();
    m_zsQR->setChecked(v.ZahlscheinQR);
    m_zsOrange->setChecked(!v.ZahlscheinQR && v.ZahlscheinOrange);
    m_zsRot->setChecked(!v.ZahlscheinQR && !v.ZahlscheinOrange);
    m_betragDrucken->setChecked(v.ZahlscheinBetrag);
    m_loc->setChecked(v.ZahlscheinLOC);
    m_lief->setChecked(v.Lieferanten);
    m_liefObjekt->setChecked(v.LiefObj);
    m_termine->setChecked(v.Terminfenster);
    m_termineOutlook->setChecked(v.TermineOutlook);
    m_autoBel->setChecked(v.BuchAutoBel);
    m_mahnAlt->setChecked(v.MahnungAlt);
    m_buZeigText->setChecked(v.BuchText);
    m_tagDatum->setChecked(v.BuchDatum);
    m_kAuszug->setChecked(v.KauszugNr);
    m_bSollText->setText(v.BSollText);
    m_eSollText->setText(v.ESollText);
    m_maWagnis->setValue(v.MAW);
    m_lastKey->setCurrentIndex(v.LastschKey);
    m_info04->setVisible(v.LastschKey == 0);
    m_clearBuchMask->setChecked(v.ClearBuchMask);
    m_warnDatum->setChecked(v.BuchWarnDatum);
    m_sicherung->setValue(v.BackupTage);
    auto exportZeigen = [](Export& x, const ExportZiel& z) {
        x.ordner->setText(z.Ordner);
        x.programm->setText(z.Programm);
        x.start->setChecked(z.Start);
    };
    exportZeigen(m_html, v.Html);
    exportZeigen(m_csv, v.Csv);
    exportZeigen(m_ascii, v.Ascii);
    exportZeigen(m_qif, v.Qif);
    m_trennz->setCurrentIndex(v.CsvTrennz == u";" ? 0 : 1);
    exportSchalter();
    m_barEinAus->setChecked(v.BarEinAus);
    m_belegSUEB->setChecked(v.BelegSUEB);
    m_suchMonate->setCurrentIndex(v.SuchMonateIndex);
    m_txtvIntern->setChecked(v.TextvIntern);
    m_txtvExtern->setChecked(!v.TextvIntern);
    m_txtvPfad->setText(v.TextvPfad);
    m_druckrandOben->setText(R::druckrandText(v.Druckrand));
    m_druckrandLinks->setText(R::druckrandText(v.DruckrandLinks));
}

void TListenEdDlg::optionenUebernehmen()
{
    Voreinstellungen& v = voreinstellungen();
    v.ZahlscheinQR = m_zsQR->isChecked();
    // The older slip keeps its colour while the QR-bill is chosen.
    if (!v.ZahlscheinQR)
        v.ZahlscheinOrange = m_zsOrange->isChecked();
    v.ZahlscheinBetrag = m_betragDrucken->isChecked();
    v.ZahlscheinLOC = m_loc->isChecked();
    v.Lieferanten = m_lief->isChecked();
    v.LiefObj = m_liefObjekt->isChecked();
    v.Terminfenster = m_termine->isChecked();
    v.TermineOutlook = m_termineOutlook->isChecked();
    v.BuchAutoBel = m_autoBel->isChecked();
    v.MahnungAlt = m_mahnAlt->isChecked();
    v.BuchText = m_buZeigText->isChecked();
    v.BuchDatum = m_tagDatum->isChecked();
    v.KauszugNr = m_kAuszug->isChecked();
    v.BSollText = m_bSollText->text();
    v.ESollText = m_eSollText->text();
    m_maWagnis->ParseText();
    v.MAW = m_maWagnis->Value();
    v.LastschKey = std::max(0, m_lastKey->currentIndex());
    v.ClearBuchMask = m_clearBuchMask->isChecked();
    v.BuchWarnDatum = m_warnDatum->isChecked();
    m_sicherung->ParseText();
    v.BackupTage = int(m_sicherung->Value());
    auto exportLesen = [](const Export& x, ExportZiel& z) {
        z.Ordner = x.ordner->text();
        z.Programm = x.programm->text();
        z.Start = x.start->isChecked();
    };
    exportLesen(m_html, v.Html);
    exportLesen(m_csv, v.Csv);
    exportLesen(m_ascii, v.Ascii);
    exportLesen(m_qif, v.Qif);
    v.CsvTrennz = m_trennz->currentText();
    v.BarEinAus = m_barEinAus->isChecked();
    v.BelegSUEB = m_belegSUEB->isChecked();
    v.SuchMonateIndex = std::max(0, m_suchMonate->currentIndex());
    v.TextvIntern = m_txtvIntern->isChecked();
    v.TextvPfad = m_txtvPfad->text();
    R::zahlLesen(m_druckrandOben->text(), v.Druckrand);
    R::zahlLesen(m_druckrandLinks->text(), v.DruckrandLinks);
}

// ============================================================================
// The settings row

void TListenEdDlg::listeFuellen(Liste& l, const QStringList& zeilen)
{
    l.box->clear();
    l.box->addItems(TVars::SortierteListe(zeilen, true));
}

QStringList TListenEdDlg::listeZeilen(const Liste& l) const
{
    QStringList out;
    for (int i = 0; i < l.box->count(); ++i)
        out << l.box->item(i)->text();
    return out;
}

void TListenEdDlg::zeileAnzeigen(Dataset& row)
{
    for (int i = 0; i < 3; ++i) {
        m_mahnGeb[std::size_t(i)]->setText(zahl2(row.value(QStringLiteral("MAHNGEB%1").arg(i + 1))));
        m_mahnTage[std::size_t(i)]->setText(ganz(row.value(QStringLiteral("MAHNTAGE%1").arg(i + 1))));
    }
    m_mahnenAb->setText(zahl2(row.value(QStringLiteral("MAHNENAB"))));
    m_mahnziel->setText(ganz(row.value(QStringLiteral("MAHNZIEL_TAGE"))));
    m_sollTag->setText(ganz(row.value(QStringLiteral("SOLLTAG"))));
    for (int i = 0; i < 12; ++i) {
        QString t = row.value(QString::fromLatin1(kMahntexte[i])).toString();
        t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        m_mahnTexte[std::size_t(i)]->setPlainText(t);
    }
    for (int i = 1; i <= 8; ++i)
        m_mwst[std::size_t(i - 1)]->setText(R::mwstText(row.value(QStringLiteral("MWSTSATZ%1").arg(i)).toDouble()));
    const int stellen = R::abrNachkommastellen(row.value(QStringLiteral("ABRNACHKOMMASTELLEN")));
    m_abrStellen[std::size_t(stellen - 2)]->setChecked(true);
}

void TListenEdDlg::zeileUebernehmen(Dataset& row)
{
    auto zahl = [](const QLineEdit* e) -> QVariant {
        double v = 0.0;
        return e->text().trimmed().isEmpty() || !R::zahlLesen(e->text(), v) ? QVariant() : QVariant(Money::Round2(v));
    };
    auto ganzzahl = [](const QLineEdit* e) -> QVariant {
        int v = 0;
        return e->text().trimmed().isEmpty() || !R::ganzzahlLesen(e->text(), v) ? QVariant() : QVariant(v);
    };
    for (int i = 0; i < 3; ++i) {
        setzen(row, QStringLiteral("MAHNGEB%1").arg(i + 1), zahl(m_mahnGeb[std::size_t(i)]));
        setzen(row, QStringLiteral("MAHNTAGE%1").arg(i + 1), ganzzahl(m_mahnTage[std::size_t(i)]));
    }
    setzen(row, QStringLiteral("MAHNENAB"), zahl(m_mahnenAb));
    setzen(row, QStringLiteral("MAHNZIEL_TAGE"), ganzzahl(m_mahnziel));
    setzen(row, QStringLiteral("SOLLTAG"), ganzzahl(m_sollTag));
    for (int i = 0; i < 12; ++i) {
        const QString feld = QString::fromLatin1(kMahntexte[i]);
        QString neu = m_mahnTexte[std::size_t(i)]->toPlainText();
        QString alt = row.value(feld).toString();
        alt.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        // Untouched texts keep their line breaks as stored.
        if (neu != alt)
            setzen(row, feld, neu.replace(u'\n', QLatin1String("\r\n")));
    }
}

bool TListenEdDlg::Laden()
{
    m_gespeichert = false;
    try {
        Dataset& ds = Main_DM->StatusTableIBDataSet;
        ds.open();
        if (ds.recordCount() == 0)
            throw DbError(Vars->MsgNichtGefunden);
        m_bewAnt->show();
        m_eigAnt->show();
        m_tree->expandAll();

        for (Liste* l : {&m_kategorien, &m_versicherungen, &m_anrede, &m_banrede, &m_titel, &m_abuTexte, &m_ebuTexte,
                         &m_ubuTexte, &m_bearbeiter, &m_oart, &m_eart})
            listeFuellen(*l, TVars::MemoZeilen(ds.value(l->spalte)));
        listeFuellen(m_taetigkeit, Vars->HDTaetigkeiten);
        listeFuellen(m_dienstleistung, Vars->HDDienstleistungen);
        textListeZeigen();

        m_bereit = false;
        const bool nurBK = ds.value(QStringLiteral("VERWWWW")).toString() != u"N";
        m_mawBK->setChecked(nurBK);
        m_mawBKHK->setChecked(!nurBK);
        // Neither mode is chosen while the accounting mode was never set (255).
        m_istBuchh->setAutoExclusive(false);
        m_sollBuchh->setAutoExclusive(false);
        m_istBuchh->setChecked(Vars->IstBuchhaltung == 1);
        m_sollBuchh->setChecked(Vars->IstBuchhaltung != 1 && Vars->IstBuchhaltung != 255);
        m_istBuchh->setAutoExclusive(true);
        m_sollBuchh->setAutoExclusive(true);
        m_datevKR->setCurrentText(R::datevKontenrahmen(ds.value(QStringLiteral("VERWTEL2"))));
        m_waehrung->setText(Vars->Geldsymbol);
        m_land[std::size_t(Land >= 1 && Land <= 3 ? Land : 1)]->setChecked(true);
        m_dvexim->setCurrentIndex(Vars->DveximNeuStd ? 1 : 0);
        m_tapiBereit = false;
        if (Vars->TapiAktiv) {
            m_tapiAktiv->setChecked(true);
            m_tapiPanel->show();
            tapiStarten(false);
        } else {
            m_tapiAktiv->setChecked(false);
            m_tapiPanel->hide();
        }
        m_tapiBereit = true;
        m_sepa->setChecked(SEPAFormat);
        m_dtaus->setChecked(!SEPAFormat);
        m_sepaVersion->setEnabled(SEPAFormat);
        m_sepaVersion->setCurrentIndex(ds.value(QStringLiteral("SEPA_VERSION")).toInt() == 2009 ? 1 : 0);
        m_alteOberflaeche->setChecked(KlassischeMenues);
        m_bereit = true;
        m_landImDialog = Land;
        textverarbeitungSchalter();

        ds.edit();
        zeileAnzeigen(ds);
        m_geladen = true;
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcListenEd) << "settings row not loaded:" << e.what();
        m_bereit = true;
        m_tapiBereit = true;
        MsgDlg(Vars ? Vars->MsgDatensatzGesperrt : kMsgDatensatzGesperrt, MsgKind::Error);
        return false;
    }
}

void TListenEdDlg::Beenden()
{
    m_geladen = false;
    Dataset& ds = Main_DM->StatusTableIBDataSet;
    try {
        if (ds.isEditing())
            ds.cancel();
        ds.close();
        Main_DM->mainDatabase.commitRetaining();
    } catch (const std::exception& e) {
        qCWarning(lcListenEd) << "settings row not closed:" << e.what();
    }
}

bool TListenEdDlg::Bearbeiten()
{
    const bool gespeichert = Laden() && exec() == QDialog::Accepted;
    Beenden();
    return gespeichert;
}

bool TListenEdDlg::AlteOberflaeche() const
{
    return m_alteOberflaeche->isChecked();
}

void TListenEdDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_oberflaecheGeaendert = false;
    m_nachweis->setText(NachweisPfad);
    zahlungsverkehrTabs();
    m_portal->setVisible(!PortalKennung.isEmpty());
    m_abbrechen->setVisible(voreinstellungen().Mwst19Pruefen);
}

void TListenEdDlg::reject()
{
    // There is no way out without saving: closing the window (QDialog::closeEvent
    // runs reject) and Escape save as well; a refused check keeps the window.
    // The VAT assistant's step 1 may be given up instead: it then records nothing.
    if (voreinstellungen().Mwst19Pruefen) {
        QDialog::reject();
        return;
    }
    OKBtnClick();
}

bool TListenEdDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress
        && TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

// ============================================================================
// Pick lists

QString TListenEdDlg::eingabe(const QString& titel, const QString& prompt, const QString& text, bool* ok)
{
    QInputDialog dlg(this);
    dlg.setObjectName(QStringLiteral("InputQuery"));
    dlg.setWindowTitle(titel);
    dlg.setLabelText(prompt);
    dlg.setTextValue(text);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    *ok = dlg.exec() == QDialog::Accepted;
    return dlg.textValue();
}

void TListenEdDlg::neu(Liste& l)
{
    bool ok = false;
    QString text = eingabe(l.titel, l.prompt, QString(), &ok);
    if (!ok)
        return;
    if (l.maxLaenge > 0)
        text = text.left(l.maxLaenge);
    QStringList zeilen = listeZeilen(l);
    zeilen << text;
    listeFuellen(l, zeilen);
    const auto treffer = l.box->findItems(text, Qt::MatchExactly);
    if (!treffer.isEmpty())
        l.box->setCurrentItem(treffer.first());
}

void TListenEdDlg::loeschen(Liste& l)
{
    if (l.box->count() == 0) {
        MsgDlg(R::kMsgKeinEintrag, MsgKind::Information);
        return;
    }
    const QList<QListWidgetItem*> auswahl = l.box->selectedItems();
    if (auswahl.isEmpty()) {
        MsgDlg(R::kMsgLoeschenAuswahl, MsgKind::Information);
        return;
    }
    QListWidgetItem* item = auswahl.first();
    if (l.kategorien) {
        bool verwendet = true;
        aktion(QStringLiteral("&Löschen"), [&] { verwendet = R::kategorieVerwendet(Main_DM->mainDatabase, item->text()); });
        if (verwendet) {
            MsgDlg(R::kMsgKategorieVerwendet, MsgKind::Information);
            return;
        }
    }
    delete l.box->takeItem(l.box->row(item));
}

void TListenEdDlg::bearbeiten(Liste& l)
{
    const QList<QListWidgetItem*> auswahl = l.box->selectedItems();
    if (auswahl.isEmpty()) {
        MsgDlg(Vars->MsgKeineAuswahl, MsgKind::Information);
        return;
    }
    QListWidgetItem* item = auswahl.first();
    bool ok = false;
    const QString text = eingabe(QStringLiteral("Text bearbeiten"), QStringLiteral("Text: "), item->text(), &ok);
    if (!ok)
        return;
    const int row = l.box->row(item);
    QStringList zeilen = listeZeilen(l);
    zeilen[row] = text;
    listeFuellen(l, zeilen);
}

// ============================================================================
// Saving

bool TListenEdDlg::pruefen()
{
    auto halt = [this](const QString& text, MsgKind kind, int seite, QWidget* fokus) {
        MsgDlg(text, kind);
        SeiteWaehlen(seite);
        if (fokus) {
            for (QTabWidget* t : m_tabs) {
                if (t && t->isAncestorOf(fokus))
                    for (int i = 0; i < t->count(); ++i)
                        if (t->widget(i)->isAncestorOf(fokus))
                            t->setCurrentIndex(i);
            }
            fokus->setFocus();
        }
        return false;
    };
    if (m_waehrung->text().isEmpty())
        return halt(R::kMsgWaehrungFehlt, MsgKind::Information, S::WaehrungLand, m_waehrungAendern);
    if (m_txtvExtern->isChecked() && m_txtvPfad->text().trimmed().isEmpty())
        return halt(R::kMsgTextverarbeitungFehlt, MsgKind::Information, S::Textverarbeitung, m_txtvPfad);
    for (const Export* x : {&m_html, &m_csv, &m_ascii, &m_qif})
        if (x->start->isChecked() && x->programm->text().trimmed().isEmpty())
            return halt(R::kMsgProgrammFehlt, MsgKind::Information, x->seite, x->programm);
    // Numbers are checked before anything is stored.
    double zahl = 0.0;
    int ganzzahl = 0;
    if (!R::zahlLesen(m_druckrandOben->text(), zahl))
        return halt(R::keineZahlText(QStringLiteral("Druckrand oben")), MsgKind::Information, S::Druckrand, m_druckrandOben);
    if (!R::zahlLesen(m_druckrandLinks->text(), zahl))
        return halt(R::keineZahlText(QStringLiteral("Druckrand links")), MsgKind::Information, S::Druckrand, m_druckrandLinks);
    static const char* const stufen[] = {"1. Mahnung", "2. Mahnung", "Letzte Mahnung"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* geb = m_mahnGeb[std::size_t(i)];
        QLineEdit* tage = m_mahnTage[std::size_t(i)];
        if (!geb->text().trimmed().isEmpty() && !R::zahlLesen(geb->text(), zahl))
            return halt(R::keineZahlText(QString::fromUtf8(stufen[i])), MsgKind::Information, S::Mahnwesen, geb);
        if (!tage->text().trimmed().isEmpty() && !R::ganzzahlLesen(tage->text(), ganzzahl))
            return halt(R::keineZahlText(QString::fromUtf8(stufen[i]) + QStringLiteral(" nach ... Tagen")), MsgKind::Information,
                        S::Mahnwesen, tage);
    }
    if (!m_mahnenAb->text().trimmed().isEmpty() && !R::zahlLesen(m_mahnenAb->text(), zahl))
        return halt(R::keineZahlText(QStringLiteral("Mahnen ab")), MsgKind::Information, S::Mahnwesen, m_mahnenAb);
    if (!m_mahnziel->text().trimmed().isEmpty() && !R::ganzzahlLesen(m_mahnziel->text(), ganzzahl))
        return halt(R::keineZahlText(QStringLiteral("Neues Zahlungsziel")), MsgKind::Information, S::Mahnwesen, m_mahnziel);
    if (!m_sollTag->text().trimmed().isEmpty() && !R::ganzzahlLesen(m_sollTag->text(), ganzzahl))
        return halt(R::keineZahlText(QStringLiteral("Tag der Sollstellung")), MsgKind::Information, S::Mahnwesen, m_sollTag);

    QStringList prozent;
    for (QLineEdit* e : m_mwst)
        prozent << e->text();
    const R::MwstPruefung mwst = R::mwstSaetzePruefen(prozent, voreinstellungen().Mwst19Pruefen);
    if (mwst.ungueltig > 0)
        return halt(R::mwstUngueltigText(mwst.ungueltig), MsgKind::Error, S::MwstSaetze, m_mwst[std::size_t(mwst.ungueltig - 1)]);
    if (mwst.ohne19)
        return halt(R::kMsgMwst19, MsgKind::Information, S::MwstSaetze, m_mwst[0]);
    return true;
}

bool TListenEdDlg::OKBtnClick()
{
    // A pending entry (the outside-line digit) is taken over first.
    setResult(0);
    if (QWidget* f = focusWidget())
        if (f != m_ok)
            focusNextChild();
    if (!m_geladen) {
        // Nothing was loaded to save.
        QDialog::reject();
        return true;
    }
    if (!pruefen())
        return false;

    Dataset& ds = Main_DM->StatusTableIBDataSet;
    Voreinstellungen& v = voreinstellungen();
    try {
        if (!ds.isEditing())
            ds.edit();
        const int stellen = m_abrStellen[0]->isChecked() ? 2 : m_abrStellen[1]->isChecked() ? 3 : 4;
        ds.setValue(QStringLiteral("ABRNACHKOMMASTELLEN"), stellen);
        Vars->AbrNachkommastellen = stellen;

        QStringList prozent;
        for (QLineEdit* e : m_mwst)
            prozent << e->text();
        const R::MwstPruefung mwst = R::mwstSaetzePruefen(prozent, false);
        for (int i = 1; i <= 8; ++i) {
            ds.setValue(QStringLiteral("MWSTSATZ%1").arg(i), mwst.saetze[std::size_t(i)]);
            Vars->MwStSatz[std::size_t(i)] = mwst.saetze[std::size_t(i)];
        }

        for (Liste* l : {&m_kategorien, &m_versicherungen, &m_anrede, &m_banrede, &m_titel, &m_oart, &m_eart,
                         &m_taetigkeit, &m_dienstleistung, &m_bearbeiter, &m_abuTexte, &m_ebuTexte, &m_ubuTexte}) {
            const QStringList zeilen = listeZeilen(*l);
            if (!l->spalte.isEmpty())
                ds.setValue(l->spalte, TVars::MemoText(zeilen));
            if (l->global)
                (*Vars).*(l->global) = TVars::SortierteListe(zeilen, l->doppelte);
        }
        v.Versicherungen = listeZeilen(m_versicherungen);
        const QList<QListWidgetItem*> kat = m_kategorien.box->selectedItems();
        v.KategorieGewaehlt = kat.isEmpty() ? QString() : kat.first()->text();

        SEPAFormat = m_sepa->isChecked();
        // Empty: the versions of today, also once a later one is the default.
        ds.setValue(QStringLiteral("SEPA_VERSION"), m_sepaVersion->currentIndex() == 1 ? QVariant(2009) : QVariant());
        ds.setValue(QStringLiteral("VERWWWW"), m_mawBK->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
        ds.setValue(QStringLiteral("VERWTEL2"), m_datevKR->currentIndex() == 1 ? QStringLiteral("3") : QStringLiteral("4"));
        const int ist = m_istBuchh->isChecked() ? 1 : 0;
        ds.setValue(QStringLiteral("ISTBUCHHALTUNG"), ist);
        Vars->IstBuchhaltung = ist;
        zeileUebernehmen(ds);
        if (!ds.postOrReport())
            return false;
    } catch (const std::exception& e) {
        const QString text = dynamic_cast<const DbError*>(&e) ? static_cast<const DbError&>(e).message()
                                                               : QString::fromUtf8(e.what());
        qCWarning(lcListenEd).noquote() << "settings row not saved:" << text;
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Voreinstellungen"), text), MsgKind::Error);
        if (!ds.isEditing() && ds.isOpen())
            ds.edit();
        return false;
    }

    optionenUebernehmen();
    try {
        IniFile ini(TVars::DomvIniFileName());
        v.speichern(ini, *Vars, NachweisPfad);
    } catch (const std::exception& e) {
        qCWarning(lcListenEd) << "DOMV.INI not written:" << e.what();
        MsgDlg(QStringLiteral("Die Einstellungen dieses Arbeitsplatzes konnten nicht gespeichert werden.\r\r")
                   + QString::fromUtf8(e.what()),
               MsgKind::Error);
        ds.edit();
        return false;
    }
    v.inGlobalenZustand(*Vars);

    Vars->MahnTage1 = ds.value(QStringLiteral("MAHNTAGE1")).toInt();
    Vars->MahnTage2 = ds.value(QStringLiteral("MAHNTAGE2")).toInt();
    Vars->MahnTage3 = ds.value(QStringLiteral("MAHNTAGE3")).toInt();
    Vars->MahnGeb1 = ds.value(QStringLiteral("MAHNGEB1")).toDouble();
    Vars->MahnGeb2 = ds.value(QStringLiteral("MAHNGEB2")).toDouble();
    Vars->MahnGeb3 = ds.value(QStringLiteral("MAHNGEB3")).toDouble();
    Vars->MahnenAb = ds.value(QStringLiteral("MAHNENAB")).toDouble();
    Vars->MahnzielTage = ds.value(QStringLiteral("MAHNZIEL_TAGE")).toInt();

    m_gespeichert = true;
    accept();
    return true;
}

void TListenEdDlg::aktion(const QString& caption, const std::function<void()>& f)
{
    CommandRegistry::instance().runGuarded(objectName(), caption, f);
}

}
