#include "crm/ui/TcrmFrameAnrufe.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/DbError.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "crm/CrmListenBefehle.h"
#include "crm/CrmSeitenEinstellungen.h"
#include "crm/CrmUeberblick.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/CrmListenMenu.h"
#include "crm/ui/CrmListenSpalten.h"
#include "crm/ui/TcrmAnrufEditForm.h"
#include "crm/ui/TcrmAufgabeEditForm.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

// The grid's column filters: a row stays when the header's filters keep it.
class SpaltenFilter : public QSortFilterProxyModel {
public:
    SpaltenFilter(const CrmSpaltenKopf& kopf, QObject* parent)
        : QSortFilterProxyModel(parent)
        , m_kopf(kopf)
    {
    }
    void neu() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int zeile, const QModelIndex&) const override { return m_kopf.behalten(zeile); }

private:
    const CrmSpaltenKopf& m_kopf;
};

// The columns shown, in their order; the others are hidden.
const char* const kSpalten[] = {"BETREFF", "ONR", "DATUM", "ZEIT", "TEL", "NAME", "VORGANG_BETREFF", "MITARBEITER"};

}

TcrmFrameAnrufe::TcrmFrameAnrufe(TcrmFormMain& crm, Database& db, QWidget* parent)
    : QWidget(parent)
    , m_crm(crm)
    , m_db(db)
{
    setObjectName(QStringLiteral("crmFrameAnrufe"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(this);
    layout->addWidget(split);

    // ---- Left: period and calendar ----
    auto* links = new QWidget(split);
    auto* ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    m_zeitraumBox = new QGroupBox(QStringLiteral("Zeitraum"), links);
    auto* zl = new QFormLayout(m_zeitraumBox);
    m_auswahl = new QComboBox(m_zeitraumBox);
    m_auswahl->setObjectName(QStringLiteral("cxComboBoxAuswahl"));
    m_auswahl->addItems({QStringLiteral("Kalender"), QStringLiteral("Monat"), QStringLiteral("Jahr"), QStringLiteral("Letzten 7 Tage"),
                         QStringLiteral("Letzten 14 Tage"), QStringLiteral("Letzten 30 Tage"), QStringLiteral("Alle")});
    zl->addRow(QStringLiteral("Auswahl:"), m_auswahl);
    m_monat = new QComboBox(m_zeitraumBox);
    m_monat->setObjectName(QStringLiteral("cxComboBoxMonat"));
    m_jahr = new QComboBox(m_zeitraumBox);
    m_jahr->setObjectName(QStringLiteral("cxComboBoxJahr"));
    zl->addRow(m_monat);
    zl->addRow(m_jahr);
    ll->addWidget(m_zeitraumBox);
    m_kalender = new QCalendarWidget(links);
    m_kalender->setObjectName(QStringLiteral("cxDateNavigator"));
    m_kalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ll->addWidget(m_kalender);
    ll->addStretch();

    // ---- Middle: caption, list, bar under it ----
    auto* mitte = new QWidget(split);
    auto* ml = new QVBoxLayout(mitte);
    ml->setContentsMargins(0, 0, 0, 0);
    m_captionLabel = new QLabel(mitte);
    m_captionLabel->setObjectName(QStringLiteral("cxLabelCaption"));
    QFont fett = m_captionLabel->font();
    fett.setBold(true);
    m_captionLabel->setFont(fett);
    ml->addWidget(m_captionLabel);
    m_tabelle = new QTableView(mitte);
    m_tabelle->setObjectName(QStringLiteral("cxGridAnrufe"));
    // The column filters by the texts a column shows.
    m_kopf = new CrmSpaltenKopf(m_tabelle);
    m_tabelle->setHorizontalHeader(m_kopf);
    m_kopf->zeilen = [this] { return liste().isOpen() ? liste().recordCount() : 0; };
    m_kopf->filterText = [this](int zeile, int spalte) { return liste().data(liste().index(zeile, spalte)).toString(); };
    m_filter = new SpaltenFilter(*m_kopf, this);
    m_filter->setSourceModel(&liste());
    m_tabelle->setModel(m_filter);
    connect(m_kopf, &CrmSpaltenKopf::geaendert, this, [this] {
        static_cast<SpaltenFilter*>(m_filter)->neu();
        if (!m_tabelle->currentIndex().isValid() && m_filter->rowCount() > 0)
            m_tabelle->setCurrentIndex(m_filter->index(0, std::max(0, liste().fieldIndex(QStringLiteral("BETREFF")))));
        detailZeigen();
        befehleSetzen();
    });
    m_tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabelle->verticalHeader()->hide();
    m_tabelle->setShowGrid(false);
    ml->addWidget(m_tabelle, 1);
    // The bar under the list in two rows, so that the list keeps its width.
    auto* unten = new QGridLayout;
    unten->addWidget(new QLabel(QStringLiteral("Anrufe: "), mitte), 0, 0);
    m_richtung = new QComboBox(mitte);
    m_richtung->setObjectName(QStringLiteral("cxBarEditItemEinAus"));
    m_richtung->addItems({QStringLiteral("eingehende & ausgehende"), QStringLiteral("eingehende"), QStringLiteral("ausgehende")});
    unten->addWidget(m_richtung, 0, 1);
    m_nurEigene = new QCheckBox(QStringLiteral("nur eigene"), mitte);
    m_nurEigene->setObjectName(QStringLiteral("cxBarEditItemNurEigene"));
    m_nurEigene->setToolTip(QStringLiteral("Nur eigene Anrufe anzeigen"));
    unten->addWidget(m_nurEigene, 0, 2);
    unten->addWidget(new QLabel(QStringLiteral("Status: "), mitte), 1, 0);
    m_status = new QComboBox(mitte);
    m_status->setObjectName(QStringLiteral("cxBarEditItemStatus"));
    m_status->addItems({QStringLiteral("unerledigt"), QStringLiteral("erledigt"), QStringLiteral("unerledigt & erledigt")});
    unten->addWidget(m_status, 1, 1);
    auto* drucken = new QToolButton(mitte);
    drucken->setObjectName(QStringLiteral("dxBarButtonDrucken"));
    drucken->setText(QStringLiteral("Drucken"));
    drucken->setToolTip(QStringLiteral("Liste drucken"));
    connect(drucken, &QToolButton::clicked, this, &TcrmFrameAnrufe::drucken);
    unten->addWidget(drucken, 1, 2);
    unten->setColumnStretch(3, 1);
    ml->addLayout(unten);

    // ---- Right: commands and the selected call ----
    auto* rechts = new QWidget(split);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    // The commands in two rows: the call's, and turning it into an appointment or a task.
    auto* bar = new QToolBar(rechts);
    bar->setObjectName(QStringLiteral("dxBarAnruf"));
    bar->addWidget(new QLabel(QStringLiteral("Anruf: "), bar));
    auto* umwandelnBar = new QToolBar(rechts);
    umwandelnBar->setObjectName(QStringLiteral("dxBarAnrufUmwandeln"));
    m_befehlsLeisten = {bar, umwandelnBar};
    const auto befehl = [&](QToolBar* leiste, const char* name, const QString& text, const QString& hinweis, void (TcrmFrameAnrufe::*slot)(),
                            bool zeile) {
        QAction* a = leiste->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hinweis);
        connect(a, &QAction::triggered, this, slot);
        if (zeile)
            m_zeilenBefehle << a;
        return a;
    };
    befehl(bar, "dxBarButtonBearbeiten", QStringLiteral("&Bearbeiten"), QStringLiteral("Bearbeiten (Alt+B oder Doppelklick)"), &TcrmFrameAnrufe::bearbeiten, true);
    befehl(bar, "dxBarButtonLoeschen", QStringLiteral("&Löschen"), QStringLiteral("Löschen"), &TcrmFrameAnrufe::loeschen, true)
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    befehl(bar, "dxBarButtonNeu", QStringLiteral("&Neu"), QStringLiteral("Neu"), &TcrmFrameAnrufe::neu, false);
    umwandelnBar->addWidget(new QLabel(QStringLiteral("Umwandeln in:"), umwandelnBar));
    befehl(umwandelnBar, "dxBarButtonTermin", QStringLiteral("Termin"), QStringLiteral("Anruf in Termin umwandeln"), &TcrmFrameAnrufe::inTermin, true);
    befehl(umwandelnBar, "dxBarButtonAufgabe", QStringLiteral("Aufgabe"), QStringLiteral("Anruf in Aufgabe wandeln"), &TcrmFrameAnrufe::inAufgabe, true);
    rl->addWidget(bar);
    rl->addWidget(umwandelnBar);
    m_rechts = rechts;
    m_detail = new QWidget(rechts);
    m_detail->setObjectName(QStringLiteral("PanelDetail"));
    auto* dl = new QFormLayout(m_detail);
    m_name = new QLineEdit(m_detail);
    m_name->setObjectName(QStringLiteral("cxDBTextEditName"));
    m_name->setMaxLength(80);
    dl->addRow(QStringLiteral("Name:"), m_name);
    auto* telZeile = new QHBoxLayout;
    m_tel = new QLineEdit(m_detail);
    m_tel->setObjectName(QStringLiteral("cxDBTextEditTel"));
    m_tel->setMaxLength(20);
    telZeile->addWidget(m_tel, 1);
    auto* anrufen = new QToolButton(m_detail);
    anrufen->setObjectName(QStringLiteral("cxButtonAnrufen"));
    anrufen->setText(QStringLiteral("☎"));
    anrufen->setToolTip(QStringLiteral("Tel.-Nr. auswählen /anrufen"));
    connect(anrufen, &QToolButton::clicked, this, &TcrmFrameAnrufe::waehlen);
    telZeile->addWidget(anrufen);
    auto* adressbuch = new QToolButton(m_detail);
    adressbuch->setObjectName(QStringLiteral("cxButtonAdressbuch"));
    adressbuch->setText(QStringLiteral("…"));
    adressbuch->setToolTip(QStringLiteral("Aus Adressbuch auswählen"));
    connect(adressbuch, &QToolButton::clicked, this, &TcrmFrameAnrufe::adresseWaehlen);
    telZeile->addWidget(adressbuch);
    dl->addRow(QStringLiteral("Tel.-Nr.:"), telZeile);
    m_betreff = new QLineEdit(m_detail);
    m_betreff->setObjectName(QStringLiteral("cxDBTextEditBetreff"));
    dl->addRow(QStringLiteral("Betreff:"), m_betreff);
    m_zeit = new QLabel(m_detail);
    dl->addRow(QStringLiteral("Zeit:"), m_zeit);
    m_typ = new QLabel(m_detail);
    dl->addRow(m_typ);
    m_vorgang = new QLabel(m_detail);
    dl->addRow(m_vorgang);
    m_notiz = new QPlainTextEdit(m_detail);
    m_notiz->setObjectName(QStringLiteral("cxDBMemoNotiz"));
    dl->addRow(QStringLiteral("Notizen:"), m_notiz);
    rl->addWidget(m_detail, 1);
    // The bars stay at the top while the list has no call to show.
    rl->addStretch(0);
    split->addWidget(links);
    split->addWidget(mitte);
    split->addWidget(rechts);
    split->setStretchFactor(1, 1);

    // The detail fields write into the call as they are left.
    connect(m_name, &QLineEdit::editingFinished, this, [this] { detailSpeichern("NAME", m_name->text()); });
    connect(m_tel, &QLineEdit::editingFinished, this, [this] { detailSpeichern("TEL", m_tel->text()); });
    connect(m_betreff, &QLineEdit::editingFinished, this, [this] { detailSpeichern("BETREFF", m_betreff->text()); });
    m_notiz->installEventFilter(this);
    connect(m_notiz, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_laedt)
            m_notiz->setProperty("geaendert", true);
    });

    const auto neuLaden = [this] { RefreshListe(-1); };
    const auto combosZeigen = [this] {
        const int w = m_auswahl->currentIndex();
        m_monat->setVisible(w == CrmAnrufeRegeln::Monat);
        m_jahr->setVisible(w == CrmAnrufeRegeln::Monat || w == CrmAnrufeRegeln::Jahr);
    };
    connect(m_auswahl, &QComboBox::currentIndexChanged, this, [combosZeigen, neuLaden] {
        combosZeigen();
        neuLaden();
    });
    connect(m_monat, &QComboBox::currentIndexChanged, this, neuLaden);
    connect(m_jahr, &QComboBox::currentIndexChanged, this, neuLaden);
    connect(m_richtung, &QComboBox::currentIndexChanged, this, neuLaden);
    connect(m_status, &QComboBox::currentIndexChanged, this, neuLaden);
    connect(m_nurEigene, &QCheckBox::toggled, this, neuLaden);
    connect(m_kalender, &QCalendarWidget::clicked, this, [this](const QDate& d) { kalenderSetzen(d, d); });
    connect(m_tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        const int z = aktuelleZeile();
        if (z >= 0 && !liste().isEditing() && z != liste().currentRow())
            liste().setCurrentRow(z);
        detailZeigen();
    });
    connect(m_tabelle, &QTableView::doubleClicked, this, &TcrmFrameAnrufe::bearbeiten);
    CrmListenMenu::anhaengen(m_tabelle);
}

TcrmFrameAnrufe::~TcrmFrameAnrufe()
{
    if (m_eingerichtet)
        einstellungenSpeichern();
}

Dataset& TcrmFrameAnrufe::liste() const
{
    return crm_DM->AnrufeIBDataSet;
}

void TcrmFrameAnrufe::einrichten()
{
    // All commands in view, none in a bar's overflow menu (the bars have their look now).
    int breite = 0;
    for (QToolBar* b : m_befehlsLeisten)
        breite = std::max(breite, b->sizeHint().width());
    m_rechts->setMinimumWidth(breite);
    const QLocale de;
    const QDate heute = QDate::currentDate();
    m_kalenderVon = m_kalenderBis = heute;
    m_kalender->setSelectedDate(heute);
    const CrmSeitenEinstellungen e = CrmSeitenEinstellungen::lesen(IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")));
    {
        const QSignalBlocker b1(m_monat), b2(m_jahr), b3(m_auswahl), b4(m_richtung), b5(m_status), b6(m_nurEigene);
        for (int m = 1; m <= 12; ++m)
            m_monat->addItem(de.standaloneMonthName(m));
        m_monat->setCurrentIndex(heute.month() - 1);
        for (int j = heute.year() - 10; j <= heute.year() + 1; ++j)
            m_jahr->addItem(QString::number(j));
        m_jahr->setCurrentIndex(10);
        m_richtung->setCurrentIndex(qBound(0, e.anrufeEinAus, 2));
        m_status->setCurrentIndex(qBound(0, e.anrufeErlUnerl, 2));
        m_nurEigene->setChecked(e.anrufeNurEigene);
        m_auswahl->setCurrentIndex(qBound(0, e.anrufeZeitraum, 6));
    }
    const int w = m_auswahl->currentIndex();
    m_monat->setVisible(w == CrmAnrufeRegeln::Monat);
    m_jahr->setVisible(w == CrmAnrufeRegeln::Monat || w == CrmAnrufeRegeln::Jahr);
    m_eingerichtet = true;
    RefreshListe(-1);
}

void TcrmFrameAnrufe::einstellungenSpeichern()
{
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    CrmSeitenEinstellungen e = CrmSeitenEinstellungen::lesen(ini);
    e.anrufeEinAus = m_richtung->currentIndex();
    e.anrufeErlUnerl = m_status->currentIndex();
    e.anrufeNurEigene = m_nurEigene->isChecked();
    e.anrufeZeitraum = m_auswahl->currentIndex();
    e.anrufeSchreiben(ini);
}

void TcrmFrameAnrufe::kalenderSetzen(const QDate& von, const QDate& bis)
{
    m_kalenderVon = std::min(von, bis);
    m_kalenderBis = std::max(von, bis);
    m_kalender->setSelectedDate(m_kalenderVon);
    if (m_auswahl->currentIndex() != CrmAnrufeRegeln::Kalender)
        m_auswahl->setCurrentIndex(CrmAnrufeRegeln::Kalender); // rebuilds
    else
        RefreshListe(-1);
}

CrmAnrufeRegeln::Zeitraum TcrmFrameAnrufe::ZeitraumBerechnen() const
{
    return CrmAnrufeRegeln::ZeitraumBerechnen(m_auswahl->currentIndex(), m_kalenderVon, m_kalenderBis, m_monat->currentIndex() + 1,
                                              m_jahr->currentText().toInt());
}

QString TcrmFrameAnrufe::caption() const
{
    return m_caption;
}

QString TcrmFrameAnrufe::zeitraumTitel() const
{
    return m_zeitraumBox->title();
}

void TcrmFrameAnrufe::RefreshListe(int id)
{
    if (!m_crm.ListenBereit || !m_eingerichtet || !crm_DM)
        return;
    CrmVars& v = crmVars();
    v.ListeLaedt = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Ende {
        TcrmFrameAnrufe* seite;
        CrmVars& v;
        ~Ende()
        {
            v.ListeLaedt = false;
            v.AnrufeNeuLaden = false;
            seite->befehleSetzen();
            QApplication::restoreOverrideCursor();
        }
    } ende{this, v};
    Dataset& ds = liste();
    const bool warOffen = ds.isOpen();
    int fokus = id;
    if (id == -1 && warOffen) {
        const int z = aktuelleZeile();
        fokus = z >= 0 ? ds.value(z, QStringLiteral("ID")).toInt() : -1;
    }
    if (ds.isEditing())
        ds.cancel();
    ds.close();
    ds.clearParams();
    CrmAnrufeRegeln::Filter f;
    f.richtung = m_richtung->currentIndex();
    f.nurEigene = m_nurEigene->isChecked();
    // Own calls with no staff member chosen: the user's, on the other pages too.
    if (f.nurEigene && v.CRMFilterMitarbeiterID == -1) {
        v.CRMFilterMitarbeiterID = Vars->AktMitarbeiterID;
        v.UeberblickNeuLaden = true;
        v.AufgabenNeuLaden = true;
        v.VorgaengeNeuLaden = true;
    }
    f.mitarbeiterId = v.CRMFilterMitarbeiterID;
    f.status = m_status->currentIndex();
    f.suche = m_crm.SuchText();
    f.zeitraum = ZeitraumBerechnen();
    m_caption = f.zeitraum.caption;
    m_captionLabel->setText(m_caption);
    // "Alle" names itself in the group; another period gives the group its name back.
    m_zeitraumBox->setTitle(f.zeitraum.aktiv ? QStringLiteral("Zeitraum") : QStringLiteral("Anrufe im Zeitraum: Alle"));
    const CrmAnrufeRegeln::Abfrage a = CrmAnrufeRegeln::ListenAbfrage(f);
    ds.setSelectSql(a.sql);
    for (auto it = a.params.begin(); it != a.params.end(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    ds.fetchAll();
    for (int c = 0; c < ds.columnCount(); ++c) {
        const QString feld = ds.fieldNames().value(c);
        bool sichtbar = false;
        for (const char* s : kSpalten)
            sichtbar = sichtbar || feld == QLatin1String(s);
        m_tabelle->setColumnHidden(c, !sichtbar);
    }
    ds.setCaption(QStringLiteral("BETREFF"), QStringLiteral("Betreff"));
    ds.setCaption(QStringLiteral("ONR"), QStringLiteral("Obj."));
    ds.setCaption(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    ds.setCaption(QStringLiteral("ZEIT"), QStringLiteral("Zeit"));
    ds.setCaption(QStringLiteral("TEL"), QStringLiteral("Tel.-Nr."));
    ds.setCaption(QStringLiteral("NAME"), QStringLiteral("Name"));
    ds.setCaption(QStringLiteral("VORGANG_BETREFF"), QStringLiteral("Vorgang"));
    ds.setCaption(QStringLiteral("MITARBEITER"), QStringLiteral("Mitarbeiter"));
    ds.setDisplayFormat(QStringLiteral("DATUM"), QStringLiteral("dd.mm.yyyy"));
    ds.setTextHandler(QStringLiteral("ONR"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() || v.toInt() <= 0 ? QString() : QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0'));
    });
    ds.setTextHandler(QStringLiteral("ZEIT"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() ? QString() : v.toTime().toString(QStringLiteral("HH:mm"));
    });
    // The shown columns in their order, the subject widest.
    QHeaderView* kopf = m_tabelle->horizontalHeader();
    int position = 0;
    for (const char* s : kSpalten)
        if (const int c = ds.fieldIndex(QString::fromLatin1(s)); c >= 0)
            kopf->moveSection(kopf->visualIndex(c), position++);
    if (const int c = ds.fieldIndex(QStringLiteral("BETREFF")); c >= 0 && kopf->sectionSize(c) < 180)
        kopf->resizeSection(c, 180);
    static_cast<SpaltenFilter*>(m_filter)->neu();
    if (!(fokus > 0 && fokusSetzen(fokus)) && m_filter->rowCount() > 0)
        m_tabelle->setCurrentIndex(m_filter->index(0, std::max(0, ds.fieldIndex(QStringLiteral("BETREFF")))));
    detailZeigen();
}

int TcrmFrameAnrufe::aktuelleZeile() const
{
    const QModelIndex i = m_tabelle->currentIndex();
    if (!i.isValid() || !liste().isOpen())
        return -1;
    return m_filter->mapToSource(i).row();
}

bool TcrmFrameAnrufe::fokusSetzen(int id)
{
    const Dataset& ds = liste();
    for (int r = 0; r < m_filter->rowCount(); ++r) {
        const int z = m_filter->mapToSource(m_filter->index(r, 0)).row();
        if (ds.value(z, QStringLiteral("ID")).toInt() == id) {
            m_tabelle->setCurrentIndex(m_filter->index(r, std::max(0, ds.fieldIndex(QStringLiteral("BETREFF")))));
            return true;
        }
    }
    return false;
}

void TcrmFrameAnrufe::spaltenFilterSetzen(const QString& feld, const QString& wert)
{
    if (const int c = liste().fieldIndex(feld); c >= 0)
        m_kopf->setzen(c, wert);
}

QList<int> TcrmFrameAnrufe::sichtbareZeilen() const
{
    QList<int> zeilen;
    for (int r = 0; r < m_filter->rowCount(); ++r)
        zeilen << m_filter->mapToSource(m_filter->index(r, 0)).row();
    return zeilen;
}

void TcrmFrameAnrufe::befehleSetzen()
{
    const bool zeilen = liste().isOpen() && m_filter->rowCount() > 0;
    m_detail->setVisible(zeilen);
    for (QAction* a : m_zeilenBefehle)
        a->setEnabled(zeilen);
}

void TcrmFrameAnrufe::detailZeigen()
{
    const Dataset& ds = liste();
    const int z = aktuelleZeile();
    m_laedt = true;
    const auto text = [&](const char* f) { return z >= 0 ? ds.value(z, QString::fromLatin1(f)).toString() : QString(); };
    m_name->setText(text("NAME"));
    m_tel->setText(text("TEL"));
    m_betreff->setText(text("BETREFF"));
    const QVariant datum = z >= 0 ? ds.value(z, QStringLiteral("DATUM")) : QVariant();
    m_zeit->setText(datum.isNull() || !datum.isValid() ? QString() : datum.toDateTime().toString(QStringLiteral("dd.MM.yyyy - HH:mm")));
    m_typ->setText(z < 0 ? QString() : ds.value(z, QStringLiteral("TYP")).toInt() == 1 ? QStringLiteral("Ausgehender Anruf") : QStringLiteral("Eingehender Anruf"));
    m_vorgang->setText(text("VORGANG_BETREFF"));
    m_notiz->setPlainText(text("NOTIZ"));
    m_notiz->setProperty("geaendert", false);
    m_laedt = false;
}

void TcrmFrameAnrufe::detailSpeichern(const char* feld, const QString& wert)
{
    Dataset& ds = liste();
    const int z = aktuelleZeile();
    if (m_laedt || z < 0 || ds.value(z, QString::fromLatin1(feld)).toString() == wert)
        return;
    ds.setCurrentRow(z);
    ds.edit();
    ds.setValue(QString::fromLatin1(feld), wert);
    if (!ds.postOrReport()) {
        ds.cancel();
        return;
    }
    ds.database().commitRetaining();
    CrmVars& v = crmVars();
    v.UeberblickNeuLaden = true;
    v.SeitenlisteNeuLaden = true;
}

bool TcrmFrameAnrufe::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_notiz && e->type() == QEvent::FocusOut && m_notiz->property("geaendert").toBool()) {
        m_notiz->setProperty("geaendert", false);
        detailSpeichern("NOTIZ", m_notiz->toPlainText());
    }
    return QWidget::eventFilter(o, e);
}

void TcrmFrameAnrufe::bearbeiten()
{
    Dataset& ds = liste();
    const int z = aktuelleZeile();
    if (z < 0)
        return;
    ds.setCurrentRow(z);
    const int id = ds.value(QStringLiteral("ID")).toInt();
    if (TcrmAnrufEditForm::EditAnruf(-1, this)) {
        crmVars().UeberblickNeuLaden = true;
        crmVars().SeitenlisteNeuLaden = true;
        RefreshListe(id);
    }
}

void TcrmFrameAnrufe::neu()
{
    // The CRM window shows the saved call in this list, with its details and commands.
    m_crm.dxBarButtonAnrufNeuClick();
}

void TcrmFrameAnrufe::loeschen()
{
    Dataset& ds = liste();
    const int z = aktuelleZeile();
    if (z < 0) {
        MsgDlg(CrmUeberblick::kMsgKeinEintrag, MsgKind::Information);
        return;
    }
    const int id = ds.value(z, QStringLiteral("ID")).toInt();
    const int r = m_tabelle->currentIndex().row();
    const int nachbar = r + 1 < m_filter->rowCount() ? r + 1 : r - 1;
    const int naechste = nachbar >= 0 ? ds.value(m_filter->mapToSource(m_filter->index(nachbar, 0)).row(), QStringLiteral("ID")).toInt() : -1;
    CrmListenAktionen::EintragLoeschen(m_db, CrmVars::Anruf, id);
    crmVars().UeberblickNeuLaden = true;
    crmVars().SeitenlisteNeuLaden = true;
    RefreshListe(naechste);
}

void TcrmFrameAnrufe::waehlen()
{
    const int z = aktuelleZeile();
    if (z < 0)
        return;
    const QString tel = liste().value(z, QStringLiteral("TEL")).toString().trimmed();
    if (tel.isEmpty()) {
        adresseWaehlen();
        return;
    }
    Vars->DialOrOpen(tel, liste().value(z, QStringLiteral("NAME")).toString());
}

void TcrmFrameAnrufe::adresseWaehlen()
{
    Dataset& ds = liste();
    const int z = aktuelleZeile();
    if (z < 0)
        return;
    const auto wert = [&](const char* f) {
        const QVariant v = ds.value(z, QString::fromLatin1(f));
        return v.isNull() ? -1 : v.toInt();
    };
    Adresse a;
    a.liefKnr = wert("KKNR");
    a.onr = wert("ONR");
    a.bewKnr = wert("BKNR");
    a.eigKnr = wert("EKNR");
    const bool ok = adresseAuswaehlen ? adresseAuswaehlen(a) : [&] {
        TAdresseAuswahlForm picker(m_db, this);
        picker.Modus = 2; // a click on a shown number picks it
        picker.LiefKNR = a.liefKnr;
        picker.ONR = a.onr;
        picker.BewKNR = a.bewKnr;
        picker.EigKNR = a.eigKnr;
        if (picker.exec() != QDialog::Accepted)
            return false;
        a = {picker.Name, picker.Telefon, picker.ONR, picker.BewKNR, picker.EigKNR, picker.LiefKNR};
        return true;
    }();
    if (!ok)
        return;
    const int id = ds.value(z, QStringLiteral("ID")).toInt();
    ds.setCurrentRow(z);
    ds.edit();
    if (!a.name.isEmpty())
        ds.setValue(QStringLiteral("NAME"), a.name.left(80));
    if (!a.telefon.isEmpty())
        ds.setValue(QStringLiteral("TEL"), a.telefon.left(20));
    for (const char* f : {"KKNR", "ONR", "BKNR", "EKNR"})
        ds.setValue(QString::fromLatin1(f), QVariant());
    if (a.liefKnr < 1) {
        ds.setValue(QStringLiteral("ONR"), a.onr);
        if (a.bewKnr < 1)
            ds.setValue(QStringLiteral("EKNR"), a.eigKnr);
        else
            ds.setValue(QStringLiteral("BKNR"), a.bewKnr);
    } else {
        ds.setValue(QStringLiteral("KKNR"), a.liefKnr);
    }
    if (!ds.postOrReport()) {
        ds.cancel();
        return;
    }
    ds.database().commitRetaining();
    crmVars().UeberblickNeuLaden = true;
    RefreshListe(id);
}

void TcrmFrameAnrufe::inTermin()
{
    if (aktuelleZeile() < 0)
        return;
    m_crm.dxBarButtonAddTerminClick();
}

void TcrmFrameAnrufe::inAufgabe()
{
    const int z = aktuelleZeile();
    if (z < 0)
        return;
    const int anrufId = liste().value(z, QStringLiteral("ID")).toInt();
    const int neu = CrmAnrufeRegeln::AufgabeAusAnruf(m_db, anrufId, Vars->AktMitarbeiterID);
    if (neu < 0)
        return;
    const bool ok = aufgabeBearbeiten ? aufgabeBearbeiten(neu) : TcrmAufgabeEditForm::EditAufgabe(neu, this);
    if (ok) {
        crmVars().AufgabenNeuLaden = true;
        crmVars().UeberblickNeuLaden = true;
    } else {
        // Cancelled: the task made for the editor goes again.
        CrmListenBefehle::loeschen(m_db, CrmVars::Aufgabe, neu);
    }
    m_db.commitRetaining();
    RefreshListe(anrufId);
}

void TcrmFrameAnrufe::drucken()
{
    if (!liste().isOpen())
        return;
    auto zeilen = std::make_shared<report::ReportRows>(QStringList{QStringLiteral("ID"), QStringLiteral("DATUM"), QStringLiteral("ZEIT"),
                                                                   QStringLiteral("BETREFF"), QStringLiteral("NAME"), QStringLiteral("TEL"),
                                                                   QStringLiteral("MITARBEITER"), QStringLiteral("STATUS")});
    const Dataset& ds = liste();
    // Only the calls the grid's column filters keep.
    for (int z : sichtbareZeilen()) {
        const QVariant datum = ds.value(z, QStringLiteral("DATUM"));
        zeilen->append({ds.value(z, QStringLiteral("ID")), datum, datum.isNull() ? QString() : datum.toDateTime().toString(QStringLiteral("HH:mm")),
                        ds.value(z, QStringLiteral("BETREFF")), ds.value(z, QStringLiteral("NAME")), ds.value(z, QStringLiteral("TEL")),
                        ds.value(z, QStringLiteral("MITARBEITER")),
                        ds.value(z, QStringLiteral("STATUS")).toInt() == CrmVars::kErledigt ? QStringLiteral("erledigt") : QStringLiteral("offen")});
    }
    const QString titel = m_caption;
    const report::ReportBinder binder = [zeilen, titel](report::Report& r) {
        r.setDataSource(QStringLiteral("ANRUFE"), zeilen.get());
        if (report::ReportElement* e = r.layout().element(QStringLiteral("Zeitraum")))
            e->text = titel;
    };
    const QString typ = QStringLiteral("TcrmFrameAnrufe");
    // The chooser comes back after each print until it is left with "Abbruch".
    for (;;) {
        int ergebnis = mrCancel;
        if (berichtWaehlen) {
            ergebnis = berichtWaehlen(typ, binder);
        } else if (QRDPrWasDlg) {
            QRDPrWasDlg->SetBerichtTyp(typ, binder);
            ergebnis = QRDPrWasDlg->exec();
        } else if (Main_DM && Main_DM->berichte().isConnected()) {
            try {
                IniFile ini(TVars::DomvIniFileName());
                TQRDPrWasDlg chooser(Main_DM->berichte(), ini, this);
                chooser.SetBerichtTyp(typ, binder);
                ergebnis = chooser.exec();
            } catch (const DbError& ex) {
                MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Drucken"), ex.message()), MsgKind::Error);
            }
        } else {
            MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        }
        if (ergebnis == mrCancel || ergebnis == QDialog::Rejected)
            break;
    }
}

}
