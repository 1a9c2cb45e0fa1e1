// The house dialog's administrator-fee positions ("Verwaltervergütung für Objekt
// automatisch berechnen:"): the list, the details with their preview, the
// templates. Positions and templates are written into the shared transaction
// and kept with the house.
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/Verwalterverguetung.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/TVerwVergVorlagenDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace V = Verwalterverguetung;

namespace {
// The position in this list is the value kept in SOLLSTELLEN: 0 is "monatlich", 4 is
// "zweimonatlich". Stored rows depend on this order, so reordering or inserting in the middle
// would change the rhythm of existing positions.
const QStringList kRhythmen = {QStringLiteral("monatlich"),  QStringLiteral("vierteljährlich"), QStringLiteral("halbjährlich"),
                               QStringLiteral("jährlich"),   QStringLiteral("zweimonatlich"),   QStringLiteral("keine Sollstellung (!)")};
// The combo index taken from this list is stored in BERECHNUNG and compared directly with the V
// constants (ProSchluessel, Festbetrag, ProzentSoll). The order here and those constants must
// therefore stay in step.
const QStringList kArten = {QStringLiteral("EUR pro Verteilerschlüssel"), QStringLiteral("Festbetrag"),
                            QStringLiteral("Prozent der Soll-Miete (sollgestellte Miete)"), QStringLiteral("Prozent der Ist-Miete (bezahlte Miete)")};
// Doubles as a marker: VerwVergAnzeigen compares the label text with it to find out whether an
// account could be resolved.
const QString kBitteAuswaehlen = QStringLiteral("Bitte auswählen...");

// Hands out the one shared dataset whose current row and edit state all the methods below work on.
// It dereferences U2_DM without a check, so verguetungAufbauen and verguetungLaden test the
// pointer before calling it.
Dataset& positionen()
{
    return U2_DM->VerwVergIBDataSet;
}

// The pattern ends in a blank, which separates the number from the currency symbol. Without Vars
// the result is just the number followed by that blank.
QString geld(double v)
{
    return formatFloat(QStringLiteral("#,##0.00 "), v) + (Vars ? Vars->Geldsymbol : QString());
}
}

// Builds the list page and the details page into a stacked widget and connects them. It fills in
// no position data; verguetungLaden does that later. The caller passes in the percentage box,
// which is moved into the calculation tab because adding a widget to a Qt layout also changes its
// parent.
void THStammDlg::verguetungAufbauen(QGroupBox* box, QWidget* prozente)
{
    auto* lay = new QVBoxLayout(box);
    // Page 0 is the list and page 1 the details. The other methods switch by these numbers, so the
    // order of the two addWidget calls on this stack matters.
    m_vv.seiten = new QStackedWidget(box);
    m_vv.seiten->setObjectName(QStringLiteral("cxPageControlVerwVerg"));
    lay->addWidget(m_vv.seiten);
    // Without the data module only the percentage box is placed and the grid is never created.
    // verguetungLaden checks for both and then does nothing.
    if (!U2_DM) {
        lay->addWidget(prozente);
        return;
    }
    Dataset& ds = positionen();

    // "Positionen"
    auto* liste = new QWidget(m_vv.seiten);
    auto* ll = new QVBoxLayout(liste);
    ll->addWidget(new QLabel(QStringLiteral("Verwaltervergütung aufgrund folgender Positionen automatisch sollstellen:"), liste));
    auto* lbar = new QHBoxLayout;
    // Creates a button in the given bar and ties it to a method without arguments through a member
    // pointer. Buttons whose handler takes an argument, such as the two account pickers, are
    // connected separately at the end.
    auto knopf = [this](QWidget* p, QHBoxLayout* bar, const char* name, const QString& text, void (THStammDlg::*aktion)()) {
        QPushButton* b = Fensterteile::knopf(p, QString::fromLatin1(name), text);
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, aktion] { (this->*aktion)(); }));
    };
    knopf(liste, lbar, "dxBarButtonVerwVergPosNeu", QStringLiteral("Neu anlegen"), &THStammDlg::VerwVergNeu);
    knopf(liste, lbar, "dxBarButtonVerwVergPosBearbeiten", QStringLiteral("Bearbeiten"), &THStammDlg::VerwVergBearbeiten);
    knopf(liste, lbar, "dxBarButtonVerwVergPosDel", QStringLiteral("Löschen"), &THStammDlg::VerwVergLoeschen);
    lbar->addStretch();
    ll->addLayout(lbar);
    m_vv.grid = Fensterteile::grid(liste, QStringLiteral("cxGridVerwVerg"), ds);
    Fensterteile::zeileVerbinden(m_vv.grid, ds);
    connect(m_vv.grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { VerwVergBearbeiten(); }));
    ll->addWidget(m_vv.grid, 1);
    m_vv.seiten->addWidget(liste);

    // details
    auto* details = new QWidget(m_vv.seiten);
    auto* dl = new QVBoxLayout(details);
    auto* dbar = new QHBoxLayout;
    knopf(details, dbar, "dxBarButtonVerwVergSpeichern", QStringLiteral("Speichern"), &THStammDlg::VerwVergSpeichern);
    knopf(details, dbar, "dxBarButtonVerwVergAbbruch", QStringLiteral("Abbruch"), &THStammDlg::VerwVergAbbruch);
    knopf(details, dbar, "dxBarButtonVerwVergVorlage", QStringLiteral("Aus Vorlage übernehmen"), &THStammDlg::VerwVergVorlageUebernehmen);
    knopf(details, dbar, "dxBarButtonVerwVergVorlageSpeichern", QStringLiteral("Als Vorlage speichern"), &THStammDlg::VerwVergAlsVorlage);
    dbar->addStretch();
    dl->addLayout(dbar);
    auto* kopf = new QFormLayout;
    m_vv.bez = Fensterteile::edit(details, QStringLiteral("cxDBTextEditVerwVergBez"), 80);
    m_vv.soll = new QComboBox(details);
    m_vv.soll->setObjectName(QStringLiteral("cxComboBoxVerwVergSoll"));
    m_vv.soll->addItems(kRhythmen);
    m_vv.mwst = new QComboBox(details);
    m_vv.mwst->setObjectName(QStringLiteral("cxComboBoxVerwVergMwst"));
    // The rates in MwStSatz are read from index 1 to 8 and held as fractions, so 0.19 is shown as
    // 19. The combo counts from 0, so combo index 0 stands for rate 1; MWST_SATZ stores the combo
    // index, not the rate number.
    for (int i = 1; i <= 8; ++i)
        m_vv.mwst->addItem(formatFloat(QStringLiteral("0.##"), Vars ? Vars->MwStSatz[size_t(i)] * 100 : 0));
    m_vv.mwstArt = new QComboBox(details);
    m_vv.mwstArt->setObjectName(QStringLiteral("cxComboBoxVerwVergMwstArt"));
    m_vv.mwstArt->addItems({QStringLiteral("Inkl. MwSt."), QStringLiteral("Zzgl. MwSt.")});
    auto* mwstZeile = new QHBoxLayout;
    mwstZeile->addWidget(m_vv.mwst);
    mwstZeile->addWidget(new QLabel(QStringLiteral("%"), details));
    mwstZeile->addWidget(m_vv.mwstArt);
    mwstZeile->addStretch();
    kopf->addRow(QStringLiteral("Bezeichnung:"), m_vv.bez);
    kopf->addRow(QStringLiteral("Sollstellen:"), m_vv.soll);
    kopf->addRow(QStringLiteral("MwSt.:"), mwstZeile);
    dl->addLayout(kopf);

    auto* tabs = new QTabWidget(details);
    tabs->setObjectName(QStringLiteral("cxPageControlVerwVergDetails"));
    auto* berechnung = new QWidget(tabs);
    auto* bl = new QVBoxLayout(berechnung);
    auto* bf = new QFormLayout;
    m_vv.berechnung = new QComboBox(berechnung);
    m_vv.berechnung->setObjectName(QStringLiteral("VerwBerechnungCBox"));
    m_vv.berechnung->addItems(kArten);
    bf->addRow(QStringLiteral("Berechnung:"), m_vv.berechnung);
    bl->addLayout(bf);
    // Page 0 serves both the amount per key and the percentage, page 1 the fixed amount.
    // VerwVergBerechnungGewaehlt picks the page and relabels the shared one.
    m_vv.betragSeiten = new QStackedWidget(berechnung);
    auto* betragSeite = new QWidget(m_vv.betragSeiten);
    auto* bg = new QGridLayout(betragSeite);
    m_vv.betragLabel = new QLabel(QStringLiteral("Betrag:"), betragSeite);
    // One field with two meanings: a percentage stored in PROZMIETE or an amount stored in
    // BETRAG_USCHL, depending on the chosen calculation. Code that reads it has to look at the
    // calculation type first.
    m_vv.betrag = new TNumberEdit(betragSeite);
    m_vv.betrag->setObjectName(QStringLiteral("cxDBCurrencyEditVerwVergBetrag"));
    m_vv.einheit = new QLabel(betragSeite);
    m_vv.schluessel = new QComboBox(betragSeite);
    m_vv.schluessel->setObjectName(QStringLiteral("cxComboBoxVerwVergSchluessel"));
    m_vv.minimum = new TNumberEdit(betragSeite);
    m_vv.minimum->setObjectName(QStringLiteral("cxDBCurrencyEditVerwVergMin"));
    m_vv.maximum = new TNumberEdit(betragSeite);
    m_vv.maximum->setObjectName(QStringLiteral("cxDBCurrencyEditVerwVergMax"));
    bg->addWidget(m_vv.betragLabel, 0, 0);
    bg->addWidget(m_vv.betrag, 0, 1);
    bg->addWidget(m_vv.einheit, 0, 2);
    bg->addWidget(m_vv.schluessel, 0, 3);
    bg->addWidget(new QLabel(QStringLiteral("Mindestbetrag:"), betragSeite), 1, 0);
    bg->addWidget(m_vv.minimum, 1, 1);
    bg->addWidget(new QLabel(QStringLiteral("Höchstbetrag:"), betragSeite), 2, 0);
    bg->addWidget(m_vv.maximum, 2, 1);
    m_vv.betragSeiten->addWidget(betragSeite);
    auto* festSeite = new QWidget(m_vv.betragSeiten);
    auto* fg = new QFormLayout(festSeite);
    m_vv.fest = new TNumberEdit(festSeite);
    m_vv.fest->setObjectName(QStringLiteral("cxDBCurrencyEditVerwVergFest"));
    fg->addRow(QStringLiteral("Festbetrag:"), m_vv.fest);
    m_vv.betragSeiten->addWidget(festSeite);
    bl->addWidget(m_vv.betragSeiten);
    m_vv.prozente = prozente;
    bl->addWidget(prozente);
    tabs->addTab(berechnung, QStringLiteral("Berechnung"));

    auto* konten = new QWidget(tabs);
    auto* kg = new QGridLayout(konten);
    // The label only displays the account. The number itself sits in the dataset field KNR, and
    // likewise in LIEFKNR for the recipient, which is why VerwVergPruefen reads those two from the
    // dataset and not from a widget.
    m_vv.konto = new QLabel(kBitteAuswaehlen, konten);
    m_vv.konto->setObjectName(QStringLiteral("cxLabelVerwVergKonto"));
    QPushButton* kontoBtn = Fensterteile::knopf(konten, QStringLiteral("VerwVergKAuswSpeedButton"), QStringLiteral("..."), QStringLiteral("Ausgabekonto auswählen"));
    m_vv.bank = new QComboBox(konten);
    m_vv.bank->setObjectName(QStringLiteral("cxComboBoxVerwVergBank"));
    m_vv.empfaenger = new QLabel(kBitteAuswaehlen, konten);
    m_vv.empfaenger->setObjectName(QStringLiteral("cxLabelVerwVergEmpfaenger"));
    QPushButton* empfBtn = Fensterteile::knopf(konten, QStringLiteral("VerwVergLAuswSpeedButton"), QStringLiteral("..."),
                                               QStringLiteral("Verwalter Kreditorenkonto auswählen"));
    m_vv.text = Fensterteile::edit(konten, QStringLiteral("cxDBTextEditVerwVergText"), 70);
    m_vv.ueberw = new QCheckBox(QStringLiteral("Überweisung nach Sollstellung automatisch erstellen"), konten);
    m_vv.ueberw->setObjectName(QStringLiteral("cxDBCheckBoxVerwVergUeberw"));
    kg->addWidget(new QLabel(QStringLiteral("Ausgabekonto:"), konten), 0, 0);
    kg->addWidget(m_vv.konto, 0, 1);
    kg->addWidget(kontoBtn, 0, 2);
    kg->addWidget(new QLabel(QStringLiteral("Bankkonto Objekt:"), konten), 1, 0);
    kg->addWidget(m_vv.bank, 1, 1);
    kg->addWidget(new QLabel(QStringLiteral("( Zahlungspflichtiger)"), konten), 1, 2);
    kg->addWidget(new QLabel(QStringLiteral("Empfänger:"), konten), 2, 0);
    kg->addWidget(m_vv.empfaenger, 2, 1);
    kg->addWidget(empfBtn, 2, 2);
    kg->addWidget(new QLabel(QStringLiteral("(Verwalter, Kreditorenkonto = Lieferant)"), konten), 3, 1);
    kg->addWidget(new QLabel(QStringLiteral("Buchungstext (bei Sollstellung):"), konten), 4, 0);
    kg->addWidget(m_vv.text, 4, 1, 1, 2);
    kg->addWidget(m_vv.ueberw, 5, 1, 1, 2);
    tabs->addTab(konten, QStringLiteral("Buchhaltungskonten"));
    dl->addWidget(tabs);

    auto* ergebnis = new QGroupBox(QStringLiteral("Ergebnis der Berechnung:"), details);
    auto* eg = new QGridLayout(ergebnis);
    m_vv.netto = new QLabel(ergebnis);
    m_vv.netto->setObjectName(QStringLiteral("cxLabelVerwVergNetto"));
    m_vv.mwstBetrag = new QLabel(ergebnis);
    m_vv.mwstBetrag->setObjectName(QStringLiteral("cxLabelVerwVergMwst"));
    m_vv.brutto = new QLabel(ergebnis);
    m_vv.brutto->setObjectName(QStringLiteral("cxLabelVerwVergBrutto"));
    m_vv.erklaerung = new QLabel(ergebnis);
    m_vv.erklaerung->setObjectName(QStringLiteral("cxLabelVerwVergErklaerung"));
    m_vv.zeitraum = new QLabel(ergebnis);
    m_vv.zeitraum->setObjectName(QStringLiteral("cxLabelVerwVergZeitraum"));
    QPushButton* neu = Fensterteile::knopf(ergebnis, QStringLiteral("cxButtonVerwVergNeuBerechnung"), QStringLiteral("Neuberechnung"));
    eg->addWidget(new QLabel(QStringLiteral("Netto:"), ergebnis), 0, 0);
    eg->addWidget(m_vv.netto, 0, 1);
    eg->addWidget(new QLabel(QStringLiteral("MwSt.:"), ergebnis), 1, 0);
    eg->addWidget(m_vv.mwstBetrag, 1, 1);
    eg->addWidget(new QLabel(QStringLiteral("Brutto:"), ergebnis), 2, 0);
    eg->addWidget(m_vv.brutto, 2, 1);
    eg->addWidget(neu, 0, 2);
    eg->addWidget(m_vv.erklaerung, 3, 0, 1, 3);
    eg->addWidget(m_vv.zeitraum, 4, 0, 1, 3);
    dl->addWidget(ergebnis);
    m_vv.seiten->addWidget(details);

    connect(neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { VerwVergNeuberechnung(); }));
    connect(kontoBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { VerwVergKontoWaehlen(false); }));
    connect(empfBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { VerwVergKontoWaehlen(true); }));
    // The signal also fires when code changes the index, not just on a user's choice. The flag
    // m_vv.bereit keeps the handler quiet while VerwVergAnzeigen fills the widgets.
    connect(m_vv.berechnung, &QComboBox::currentIndexChanged, this, [this] { VerwVergBerechnungGewaehlt(); });
    // Saving and cancelling both return to page 0, so the preview of one position is cleared
    // before another one is opened.
    connect(m_vv.seiten, &QStackedWidget::currentChanged, this, [this](int i) {
        if (i == 0)
            VerwVergErgebnisLeeren();
    });
}

// Reloads the positions for the current house and prepares the grid. m_bank1 has to be filled
// beforehand, because its entries are copied from here.
void THStammDlg::verguetungLaden()
{
    if (!U2_DM || !m_vv.grid)
        return;
    Dataset& ds = positionen();
    // An unfinished entry belongs to the previous load; it is dropped before the dataset is closed
    // and opened again with the house number.
    if (ds.isEditing())
        ds.cancel();
    ds.close();
    ds.setParam(QStringLiteral("ONR"), HausNr);
    ds.open();
    // Turns the stored type into a readable sentence built from other columns of the same row. The
    // value is read with the row number passed in, not from the current record, since the grid
    // paints rows other than the selected one.
    ds.setTextHandler(QStringLiteral("BERECHNUNG"), [](Dataset& d, int row, const QVariant& v) {
        switch (v.toInt()) {
        case V::ProSchluessel: {
            const int k = d.value(row, QStringLiteral("USCHLNR")).toInt();
            // Keys 1 to 99 are accepted as an index into Schluessel. With any other number, such
            // as 0 from an empty field, or without Vars, the text simply ends without unit and
            // name.
            const TUmlageschluessel* s = Vars && k > 0 && k < 100 ? &Vars->Schluessel[size_t(k)] : nullptr;
            return geld(d.value(row, QStringLiteral("BETRAG_USCHL")).toDouble()) + QStringLiteral(" pro ") + (s ? s->Einheit.trimmed() : QString())
                   + u' ' + (s ? s->Bezeichnung.trimmed() : QString());
        }
        case V::Festbetrag:
            return QStringLiteral("Festbetrag ") + geld(d.value(row, QStringLiteral("FESTBETRAG")).toDouble());
        default:
            return formatFloat(QStringLiteral("#,##0.00 "), d.value(row, QStringLiteral("PROZMIETE")).toDouble())
                   + (v.toInt() == V::ProzentSoll ? QStringLiteral(" % der Soll-Miete") : QStringLiteral(" % der Ist-Miete"));
        }
    });
    // value() returns an empty string for an index outside the list, so an unknown rhythm shows as
    // a blank cell.
    ds.setTextHandler(QStringLiteral("SOLLSTELLEN"), [](Dataset&, int, const QVariant& v) { return kRhythmen.value(v.toInt()); });
    ds.setDisplayFormat(QStringLiteral("BETRAG_MIN"), QStringLiteral("#,##0.00"));
    Fensterteile::spaltenSetzen(m_vv.grid, ds,
                                {{QStringLiteral("BEZEICHNUNG"), QStringLiteral("Position")},
                                 {QStringLiteral("BERECHNUNG"), QStringLiteral("Berechnung")},
                                 {QStringLiteral("BETRAG_MIN"), QStringLiteral("Minimum")},
                                 {QStringLiteral("SOLLSTELLEN"), QStringLiteral("Sollstellen")},
                                 {QStringLiteral("UEBERW"), QStringLiteral("Überw.")}});
    // The entries are taken over in the same order as in m_bank1, because an index in either combo
    // is used to look up the account number in BankNummern. Sorting or filtering here would pair
    // names with the wrong numbers.
    m_vv.bank->clear();
    for (int i = 0; i < m_bank1->count(); ++i)
        m_vv.bank->addItem(m_bank1->itemText(i));
    m_vv.seiten->setCurrentIndex(0);
    // Set last: as long as the flag is false, VerwVergBerechnungGewaehlt returns at once and
    // touches neither the dataset nor the widgets.
    m_vv.bereit = true;
}

// Tells whether the current position is for residents or for owners. Only the text "N" means
// owners; any other content counts as residents. The answer decides which range of keys applies, 1
// to 49 or 50 to 99.
bool THStammDlg::verguetungBewohner() const
{
    return Fensterteile::feld(positionen(), QStringLiteral("BBEW")) != u"N";
}

// Collects the ticked payment types into the bit mask kept in VZARTEN. A box counts only while it
// is visible, so a tick left on a hidden box does not enter the mask.
int THStammDlg::VZMaske() const
{
    std::array<bool, 8> k{};
    for (int i = 0; i < 8; ++i)
        k[size_t(i)] = m_vzBoxen[i]->isVisible() && m_vzBoxen[i]->isChecked();
    return V::vzMaske(k);
}

// Works out the monthly target rent that a percentage refers to, limited to the payment types in
// the mask. V::sollMieteMonat does the summing; this method supplies the charging rhythm of each
// type and a callback that fetches the amounts of one account.
double THStammDlg::SollMieteMonat(int maske)
{
    std::array<int, 8> rhythmen{};
    for (int i = 0; i < 8; ++i)
        rhythmen[size_t(i)] = Vars ? Vars->VZMieter.Soll[size_t(i + 1)] : 1;
    return V::sollMieteMonat(
        m_db, Vars->AktONR, maske,
        [this](int knr) {
            TMain_DM::VZArray betraege{};
            TMain_DM::VZDatumArray daten{};
            // Amounts are read as of today, so the preview follows the payments valid on the
            // current date.
            m_dm.GetVZAmounts(Vars->AktONR, knr, betraege, daten, QDate::currentDate());
            std::array<double, 8> a{};
            for (int i = 0; i < 8; ++i)
                a[size_t(i)] = betraege[size_t(i + 1)];
            return a;
        },
        rhythmen);
}

// Empties the figures and the explanation. It runs when the list page comes up and when the
// calculation type changes, since the old result would no longer fit the entries.
void THStammDlg::VerwVergErgebnisLeeren()
{
    for (QLabel* l : {m_vv.netto, m_vv.mwstBetrag, m_vv.brutto, m_vv.erklaerung})
        l->clear();
}

// Starts a new position: the row is appended, given its defaults and then shown through
// VerwVergAnzeigen. Nothing is stored until VerwVergSpeichern posts it, and VerwVergAbbruch
// discards it again. NR stays open here and is drawn on saving.
void THStammDlg::VerwVergNeu()
{
    Dataset& ds = positionen();
    m_vv.konto->setText(kBitteAuswaehlen);
    m_vv.empfaenger->setText(kBitteAuswaehlen);
    ds.append();
    ds.setValue(QStringLiteral("ONR"), HausNr);
    ds.setValue(QStringLiteral("UEBERW"), QStringLiteral("J"));
    ds.setValue(QStringLiteral("RECHNUNG"), QStringLiteral("N"));
    ds.setValue(QStringLiteral("TEXT_BUCHEN"), QStringLiteral("Verwaltervergütung"));
    ds.setValue(QStringLiteral("BERECHNUNG"), V::ProSchluessel);
    ds.setValue(QStringLiteral("SOLLSTELLEN"), 0);
    ds.setValue(QStringLiteral("MWST_ART"), V::InklMwst);
    ds.setValue(QStringLiteral("MWST_SATZ"), 0);
    // Kind 0 always gives a position for residents and kind 1 one for owners. Only with kind 2 are
    // both possible, so the user is asked; every answer other than Yes means owners.
    const int art = gewaehlteArt();
    bool bewohner = art == 0;
    if (art == 2)
        bewohner = MsgDlg(QStringLiteral("Möchten Sie eine Position für Bewohner anlegen? (Ja=Bewohner, Nein=Eigentümer)"), MsgKind::Confirmation,
                          MsgButton::Yes | MsgButton::No)
                   == mrYes;
    ds.setValue(QStringLiteral("BBEW"), bewohner ? QStringLiteral("J") : QStringLiteral("N"));
    // The first key of the matching range, 1 for residents and 50 for owners. BBEW and USCHLNR
    // have to fit together because the key combo is filled from only one of the two ranges.
    ds.setValue(QStringLiteral("USCHLNR"), bewohner ? 1 : 50);
    // An owner position in a house of kind 2 takes the account chosen in the second bank field,
    // all others the one from the first. Both indexes refer to BankNummern.
    const int bank = !bewohner && art == 2 ? m_bank2->currentIndex() : m_bank1->currentIndex();
    // With nothing selected the index is -1; BANKNR is then left unset and the details show no
    // bank account.
    if (bank >= 0 && bank < BankNummern.size())
        ds.setValue(QStringLiteral("BANKNR"), BankNummern[bank]);
    // Has to follow the defaults, as it fills the widgets from the dataset fields just set.
    VerwVergAnzeigen();
    m_vv.seiten->setCurrentIndex(1);
    m_vv.bez->setFocus();
}

// Opens the selected position. The dataset goes into edit state before the display is filled,
// because VerwVergAnzeigen may write to KNR and VerwVergPruefen takes over entries only while the
// dataset is being edited.
void THStammDlg::VerwVergBearbeiten()
{
    Dataset& ds = positionen();
    if (ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    ds.edit();
    VerwVergAnzeigen();
    m_vv.seiten->setCurrentIndex(1);
}

// Removes the selected position after a confirmation that names it; any answer other than Yes
// leaves the row alone.
void THStammDlg::VerwVergLoeschen()
{
    Dataset& ds = positionen();
    if (ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(QStringLiteral("Möchten Sie die Position ") + Fensterteile::feld(ds, QStringLiteral("BEZEICHNUNG")) + QStringLiteral(" wirklich löschen?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    ds.remove();
}

// Copies the current row into the widgets of the details page. It expects the dataset in edit or
// insert state, since it clears KNR when the expense account does not exist in this house. New
// positions, editing and templates all pass through here.
void THStammDlg::VerwVergAnzeigen()
{
    Dataset& ds = positionen();
    // Setting the calculation combo would otherwise run its handler halfway through the filling.
    // The old flag is restored afterwards and the handler is called once by hand, when all the
    // fields it depends on are in place.
    const bool alt = m_vv.bereit;
    m_vv.bereit = false;
    m_vv.bez->setText(Fensterteile::feld(ds, QStringLiteral("BEZEICHNUNG")));
    // Clamping keeps the combo on a valid entry even if the row holds a number outside the list.
    m_vv.soll->setCurrentIndex(std::clamp(ds.value(QStringLiteral("SOLLSTELLEN")).toInt(), 0, int(kRhythmen.size()) - 1));
    m_vv.mwstArt->setCurrentIndex(std::clamp(ds.value(QStringLiteral("MWST_ART")).toInt(), 0, 1));
    m_vv.mwst->setCurrentIndex(std::clamp(ds.value(QStringLiteral("MWST_SATZ")).toInt(), 0, 7));
    const int b = ds.value(QStringLiteral("BERECHNUNG")).toInt();
    if (b >= 0 && b < m_vv.berechnung->count())
        m_vv.berechnung->setCurrentIndex(b);
    // Bit i belongs to box i. A stored 5 (1 + 4) ticks boxes 0 and 2 and clears the other six.
    const int maske = ds.value(QStringLiteral("VZARTEN")).toInt();
    for (int i = 0; i < 8; ++i)
        m_vzBoxen[i]->setChecked(maske & (1 << i));
    // Both an empty BANKNR and a number no longer found in BankNummern end in -1, that is, in no
    // selection.
    m_vv.bank->setCurrentIndex(ds.isNull(QStringLiteral("BANKNR")) ? -1 : int(BankNummern.indexOf(ds.value(QStringLiteral("BANKNR")).toInt())));
    m_vv.fest->setValue(ds.value(QStringLiteral("FESTBETRAG")).toDouble());
    m_vv.minimum->setValue(ds.value(QStringLiteral("BETRAG_MIN")).toDouble());
    m_vv.maximum->setValue(ds.value(QStringLiteral("BETRAG_MAX")).toDouble());
    m_vv.text->setText(Fensterteile::feld(ds, QStringLiteral("TEXT_BUCHEN")));
    m_vv.ueberw->setChecked(Fensterteile::feld(ds, QStringLiteral("UEBERW")) == u"J");
    // Looks up the account name and returns number and name, for example "4711 Verwaltung". If the
    // number is null, the account is not found or its name is null, the prompt comes back instead.
    auto kontoText = [this](const QVariant& knr, int haus) {
        if (knr.isNull())
            return kBitteAuswaehlen;
        const QVariant bez = m_db.scalar(QStringLiteral("select KBEZ from KONTEN where ONR = :O and KNR = :K"),
                                         {{QStringLiteral("O"), haus}, {QStringLiteral("K"), knr}});
        return bez.isValid() && !bez.isNull() ? knr.toString() + u' ' + bez.toString().trimmed() : kBitteAuswaehlen;
    };
    m_vv.konto->setText(kontoText(ds.value(QStringLiteral("KNR")), HausNr));
    // An account that this house does not have can arrive with a template taken from another
    // house. Clearing the number makes the stored value agree with the prompt on screen, so the
    // check on saving sees a missing account.
    if (m_vv.konto->text() == kBitteAuswaehlen)
        ds.setValue(QStringLiteral("KNR"), QVariant());
    // Creditor accounts are looked up under house number 0 and not under the current house,
    // matching the AktONR of 0 that VerwVergKontoWaehlen passes for the recipient.
    m_vv.empfaenger->setText(kontoText(ds.value(QStringLiteral("LIEFKNR")), 0));
    m_vv.bereit = alt;
    VerwVergBerechnungGewaehlt();
}

// Adapts the details to the chosen calculation: labels, visible fields and key list. The shared
// amount field is refilled from the dataset, so a figure typed but not yet taken over is replaced
// when the type changes between percentage and amount per key.
void THStammDlg::VerwVergBerechnungGewaehlt()
{
    if (!m_vv.bereit)
        return;
    Dataset& ds = positionen();
    VerwVergErgebnisLeeren();
    const int b = m_vv.berechnung->currentIndex();
    const bool bewohner = verguetungBewohner();
    // Setting the index back triggers this handler again through the combo's signal. That inner
    // call sets up the fields for the amount per key, so the outer one only shows the message and
    // has to leave.
    if (!V::artErlaubt(bewohner, b)) {
        m_vv.berechnung->setCurrentIndex(V::ProSchluessel);
        MsgDlg(V::kMsgProzentFuerEigentuemer, MsgKind::Information);
        return;
    }
    m_vv.prozente->setVisible(V::prozentual(b));
    if (V::prozentual(b)) {
        m_vv.betragLabel->setText(QStringLiteral("Prozent:"));
        m_vv.einheit->setText(QStringLiteral("%"));
        m_vv.schluessel->hide();
        m_vv.betrag->setValue(ds.value(QStringLiteral("PROZMIETE")).toDouble());
        m_vv.betragSeiten->setCurrentIndex(0);
    } else if (b == V::ProSchluessel) {
        m_vv.schluessel->clear();
        // Residents use keys 1 to 49, owners 50 to 99. The combo therefore holds one range only,
        // and its index is the key minus the first key of that range.
        const int von = bewohner ? 1 : 50, bis = bewohner ? 49 : 99;
        for (int k = von; k <= bis; ++k) {
            const TUmlageschluessel& s = Vars->Schluessel[size_t(k)];
            m_vv.schluessel->addItem((k < 10 ? QStringLiteral(" ") : QString()) + QString::number(k) + QStringLiteral(" - ") + s.Bezeichnung.trimmed()
                                     + QStringLiteral(" (") + s.Einheit.trimmed() + QStringLiteral(") ")
                                     + (bewohner ? QStringLiteral("Bew.") : QStringLiteral("Eig.")));
        }
        // Key 53 of an owner position becomes index 3 (53 - 50). A missing key read as 0 gives -1
        // for residents and is clamped to 0, which selects key 1. VerwVergPruefen and
        // VerwVergNeuberechnung add the start of the range again.
        m_vv.schluessel->setCurrentIndex(std::clamp(ds.value(QStringLiteral("USCHLNR")).toInt() - von, 0, bis - von));
        m_vv.betragLabel->setText(QStringLiteral("Betrag:"));
        m_vv.einheit->setText(Vars->Geldsymbol + QStringLiteral("  pro "));
        m_vv.schluessel->show();
        m_vv.betrag->setValue(ds.value(QStringLiteral("BETRAG_USCHL")).toDouble());
        m_vv.betragSeiten->setCurrentIndex(0);
    } else {
        m_vv.betragSeiten->setCurrentIndex(1);
    }
}

// Calculates a preview from what stands in the widgets, without saving or changing the dataset.
// The type decides where the basis comes from: the monthly target rent, the house's share for the
// key, or nothing for a fixed amount. V::berechnen then works out net, VAT and gross.
void THStammDlg::VerwVergNeuberechnung()
{
    // Has to come before the values are read, so that text still being typed is included.
    for (TNumberEdit* e : {m_vv.betrag, m_vv.minimum, m_vv.maximum, m_vv.fest})
        e->ParseText();
    V::Eingabe e;
    e.berechnung = m_vv.berechnung->currentIndex();
    e.festbetrag = m_vv.fest->Value();
    e.minimum = m_vv.minimum->Value();
    e.maximum = m_vv.maximum->Value();
    e.mwstArt = m_vv.mwstArt->currentIndex();
    // The combo starts at 0 and the table of rates at 1, hence the shift by one.
    e.mwstSatz = Vars ? Vars->MwStSatz[size_t(m_vv.mwst->currentIndex() + 1)] : 0;
    const bool bewohner = verguetungBewohner();
    QString erklaerung;
    if (V::prozentual(e.berechnung)) {
        e.prozMiete = m_vv.betrag->Value();
        // A percentage of 0 needs no basis, so neither the rent query nor the message about
        // missing rents comes up.
        if (e.prozMiete != 0) {
            e.basis = SollMieteMonat(VZMaske());
            if (e.basis == 0)
                MsgDlg(V::kMsgKeineMieten, MsgKind::Information);
        }
        erklaerung = QStringLiteral("Ergebnis = ") + formatFloat(QStringLiteral("#,##0.00 % von "), e.prozMiete) + geld(e.basis);
    } else if (e.berechnung == V::ProSchluessel) {
        e.betragUschl = m_vv.betrag->Value();
        // Turns the combo index back into the key: index 3 of an owner position is key 53, and the
        // basis is then read from column GA53.
        const int k = m_vv.schluessel->currentIndex() + (bewohner ? 1 : 50);
        if (e.betragUschl != 0) {
            // The number is put into the text because a column name cannot be a bound parameter.
            // It is an integer calculated from the combo index; the house number is bound as
            // usual. An empty share is read as 0 and leads to the message below.
            e.basis = m_db.scalar(QStringLiteral("select GA%1 from OBJEKTE where ONR = :O").arg(k), {{QStringLiteral("O"), HausNr}}).toDouble();
            if (e.basis == 0)
                MsgDlg(V::kMsgKeineAnteile, MsgKind::Information);
            // Shows the sum as a formula: 20 per unit with a share of 12 reads as 20 * 12 followed
            // by the key's unit. With an amount of 0 this step is skipped and the explanation
            // stays empty.
            erklaerung = QStringLiteral("Ergebnis = ") + geld(e.betragUschl) + QStringLiteral(" * ")
                         + formatFloat(QStringLiteral("#,##0.00 "), e.basis) + Vars->Schluessel[size_t(k)].Einheit.trimmed();
        }
    } else {
        erklaerung = QStringLiteral("Ergebnis = Festbetrag");
    }
    const V::Ergebnis r = V::berechnen(e);
    // When the minimum or maximum decided the result, the formula would not match the figures
    // shown, so the explanation is replaced.
    if (r.grund == V::Ergebnis::Mindest)
        erklaerung = QStringLiteral("Ergebnis = Mindestbetrag");
    else if (r.grund == V::Ergebnis::Hoechst)
        erklaerung = QStringLiteral("Ergebnis = Höchstbetrag");
    m_vv.netto->setText(geld(r.netto));
    m_vv.mwstBetrag->setText(geld(r.mwst));
    m_vv.brutto->setText(geld(r.brutto));
    m_vv.erklaerung->setText(erklaerung);
    // A fixed amount applies to the chosen charging rhythm, the other types are calculated per
    // month whatever the rhythm.
    m_vv.zeitraum->setText(e.berechnung == V::Festbetrag ? m_vv.soll->currentText() : QStringLiteral("pro Monat"));
    if (V::prozentual(e.berechnung))
        MsgDlg(QStringLiteral("Die Berechnung erfolgte aufgrund der eingegebenen Zahlungen in den Bewohnerdaten. In Buchhaltung - Sollstellung - "
                              "Verwaltervergütung wird die Vergütung aufgrund der Soll- oder Ist-Mietzahlungen berechnet."),
               MsgKind::Information);
}

// Checks the details and, only if they are in order, writes them into the dataset; posting is left
// to the caller. On an error it shows the message, brings up the administrator page and returns
// false with the dataset fields unchanged. If nothing is being edited there is nothing to check
// and the result is true.
bool THStammDlg::VerwVergPruefen()
{
    Dataset& ds = positionen();
    if (!ds.isEditing())
        return true;
    for (TNumberEdit* e : {m_vv.betrag, m_vv.minimum, m_vv.maximum, m_vv.fest})
        e->ParseText();
    const int b = m_vv.berechnung->currentIndex();
    V::Pruefung p;
    p.bezeichnung = m_vv.bez->text();
    p.berechnung = b;
    // An empty field is passed as an empty QVariant and a typed 0 as the number 0, so the check
    // can tell "not filled in" from "zero". The value goes only into the member that fits the
    // calculation type.
    p.prozMiete = V::prozentual(b) && !m_vv.betrag->text().trimmed().isEmpty() ? QVariant(m_vv.betrag->Value()) : QVariant();
    p.betragUschl = b == V::ProSchluessel && !m_vv.betrag->text().trimmed().isEmpty() ? QVariant(m_vv.betrag->Value()) : QVariant();
    p.knr = ds.value(QStringLiteral("KNR"));
    p.liefknr = ds.value(QStringLiteral("LIEFKNR"));
    p.banknr = m_vv.bank->currentIndex() >= 0 && m_vv.bank->currentIndex() < BankNummern.size() ? QVariant(BankNummern[m_vv.bank->currentIndex()])
                                                                                                   : QVariant();
    // Kind 1 is the one for which VerwVergNeu creates only owner positions.
    p.nurWeg = gewaehlteArt() == 1;
    p.vzMaske = VZMaske();
    if (const auto fehler = V::pruefen(p)) {
        MsgDlg(*fehler, MsgKind::Information);
        m_pages->setCurrentIndex(SeiteVerwalter);
        return false;
    }
    const bool bewohner = verguetungBewohner();
    Fensterteile::setzen(ds, QStringLiteral("BEZEICHNUNG"), m_vv.bez->text().trimmed());
    ds.setValue(QStringLiteral("SOLLSTELLEN"), m_vv.soll->currentIndex());
    ds.setValue(QStringLiteral("MWST_ART"), m_vv.mwstArt->currentIndex());
    ds.setValue(QStringLiteral("MWST_SATZ"), m_vv.mwst->currentIndex());
    ds.setValue(QStringLiteral("BERECHNUNG"), b);
    ds.setValue(QStringLiteral("USCHLNR"), m_vv.schluessel->currentIndex() + (bewohner ? 1 : 50));
    ds.setValue(QStringLiteral("VZARTEN"), VZMaske());
    // Without a selection p.banknr is an empty QVariant, so an earlier account number is removed
    // from the row as well.
    ds.setValue(QStringLiteral("BANKNR"), p.banknr);
    // The shared field goes only into the column of the chosen type, while the other column keeps
    // its earlier value. Fixed amount, minimum and maximum have fields of their own and are
    // written for every type.
    if (V::prozentual(b))
        ds.setValue(QStringLiteral("PROZMIETE"), m_vv.betrag->Value());
    else if (b == V::ProSchluessel)
        ds.setValue(QStringLiteral("BETRAG_USCHL"), m_vv.betrag->Value());
    ds.setValue(QStringLiteral("FESTBETRAG"), m_vv.fest->Value());
    ds.setValue(QStringLiteral("BETRAG_MIN"), m_vv.minimum->Value());
    ds.setValue(QStringLiteral("BETRAG_MAX"), m_vv.maximum->Value());
    Fensterteile::setzen(ds, QStringLiteral("TEXT_BUCHEN"), m_vv.text->text().trimmed());
    ds.setValue(QStringLiteral("UEBERW"), m_vv.ueberw->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    return true;
}

// Checks, numbers and posts the position, then returns to the list. If the check fails the details
// stay open with the user's entries.
void THStammDlg::VerwVergSpeichern()
{
    Dataset& ds = positionen();
    if (!VerwVergPruefen())
        return;
    // The number is drawn only after the check has passed, so a rejected entry uses none up. An
    // existing position keeps its NR.
    if (ds.state() == Dataset::State::Insert || ds.isNull(QStringLiteral("NR")))
        ds.setValue(QStringLiteral("NR"), m_db.genId(QStringLiteral("VERWVERG_GEN")));
    // Comes before the page change: if posting throws, the details remain visible and the entries
    // are not lost from view.
    ds.post();
    m_vv.seiten->setCurrentIndex(0);
}

// Returns to the list and drops everything written to the row since it was opened, including
// accounts already picked through VerwVergKontoWaehlen. For a new position the appended row
// disappears.
void THStammDlg::VerwVergAbbruch()
{
    Dataset& ds = positionen();
    m_vv.seiten->setCurrentIndex(0);
    if (ds.isEditing())
        ds.cancel();
}

// Lets the user pick the expense account or, with empfaenger set, the administrator's creditor
// account. The choice is written straight into the dataset, which must therefore be in edit or
// insert state; the label is only updated for display.
void THStammDlg::VerwVergKontoWaehlen(bool empfaenger)
{
    Dataset& ds = positionen();
    const QString spalte = empfaenger ? QStringLiteral("LIEFKNR") : QStringLiteral("KNR");
    // The flag is shared by the whole application. Its value is kept here and put back right after
    // the dialog, before the early return, so that a cancelled selection restores it too.
    const bool nurObjekt = Vars->NurObjektLieferanten;
    // the creditors of every house are offered
    if (empfaenger)
        Vars->NurObjektLieferanten = false;
    // The map works in both directions: it carries the preselection into the dialog and afterwards
    // holds the chosen account with its number text and name. An AktKNR of -1 stands for no
    // account, going in as well as coming back.
    QVariantMap f{{QStringLiteral("Auswahlart"), empfaenger ? 14 : 1},
                  {QStringLiteral("AktONR"), empfaenger ? 0 : HausNr},
                  {QStringLiteral("AktKNR"), ds.isNull(spalte) ? -1 : ds.value(spalte).toInt()},
                  {QStringLiteral("ObjektFest"), true},
                  {QStringLiteral("Seite"), gewaehlteArt()}};
    const bool ok = WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, empfaenger ? QStringLiteral("Empfänger") : QStringLiteral("Ausgabekonto"));
    Vars->NurObjektLieferanten = nurObjekt;
    if (!ok || f.value(QStringLiteral("AktKNR"), -1).toInt() < 0)
        return;
    ds.setValue(spalte, f.value(QStringLiteral("AktKNR")).toInt());
    (empfaenger ? m_vv.empfaenger : m_vv.konto)
        ->setText(f.value(QStringLiteral("KontoNrStr")).toString() + u' ' + f.value(QStringLiteral("KontoBez")).toString());
}

namespace {
// The columns copied between position and template, in both directions. ONR and NR are left out on
// purpose of the copy: they identify the row, and taking them over would move a position to
// another house or give it a template's number.
const char* const kVorlagenSpalten[] = {"BEZEICHNUNG", "UEBERW",      "KNR",         "BANKNR",     "LIEFKNR",   "PROZMIETE",
                                        "BETRAG_USCHL", "FESTBETRAG", "BETRAG_MIN",  "BETRAG_MAX", "SOLLSTELLEN", "BERECHNUNG",
                                        "MWST_ART",     "MWST_SATZ",  "USCHLNR",     "VZARTEN",    "BBEW"};
}

// Fills the open position from a template. The template dataset is reopened first so that newly
// saved templates appear, and it is closed again on every normal way out. The position is only
// prefilled; it still has to be saved.
void THStammDlg::VerwVergVorlageUebernehmen()
{
    Dataset& vorlagen = U2_DM->VerwVergVorlageIBDataSet;
    vorlagen.close();
    vorlagen.open();
    if (vorlagen.isEmpty()) {
        MsgDlg(QStringLiteral("Es wurde noch keine Position als Vorlage gespeichert. Auswahl nicht möglich."), MsgKind::Information);
        vorlagen.close();
        return;
    }
    TVerwVergVorlagenDlg dlg(vorlagen, this);
    // The dialog works on the same dataset, so its current row after closing is the chosen
    // template. Emptiness is tested again because a row is needed to copy from.
    if (dlg.exec() == QDialog::Accepted && !vorlagen.isEmpty()) {
        Dataset& ds = positionen();
        const bool vorlageBewohner = Fensterteile::feld(vorlagen, QStringLiteral("BBEW")) != u"N";
        // Residents and owners use different key ranges, so the template's side is compared with
        // that of the open position before anything is copied.
        if (!V::vorlagePasst(vorlageBewohner, verguetungBewohner())) {
            MsgDlg(V::kMsgVorlageAndereSeite, MsgKind::Information);
        } else {
            for (const char* f : kVorlagenSpalten)
                ds.setValue(QString::fromLatin1(f), vorlagen.value(QString::fromLatin1(f)));
            // Refreshes the widgets from the copied values and clears KNR if the template's
            // expense account does not exist in this house.
            VerwVergAnzeigen();
            MsgDlg(QStringLiteral("Die Position \"") + Fensterteile::feld(ds, QStringLiteral("BEZEICHNUNG")) + QStringLiteral("\" wurde vorbelegt."),
                   MsgKind::Information);
        }
    }
    vorlagen.close();
}

// Stores the open position as a template, in the same table but under house number 0 and with the
// position's own NR. The check runs first because it also moves the widget contents into the
// dataset, from which the template is copied. The position itself is not posted here.
void THStammDlg::VerwVergAlsVorlage()
{
    if (!VerwVergPruefen())
        return;
    Dataset& ds = positionen();
    // a position not saved yet takes its number now, so that it never replaces another template
    if (ds.isNull(QStringLiteral("NR")))
        ds.setValue(QStringLiteral("NR"), m_db.genId(QStringLiteral("VERWVERG_GEN")));
    Dataset vorlage(m_db, QStringLiteral("VerwVergVorlage"), QStringLiteral("select * from verwverg where ONR=0 and NR=:NR"), QStringLiteral("VERWVERG"));
    vorlage.setParam(QStringLiteral("NR"), ds.value(QStringLiteral("NR")));
    vorlage.open();
    // House 0 together with the position's number identifies the template. If that row exists it
    // is updated, so saving again under the same number changes the template and does not add a
    // second one. TEXT_BUCHEN and RECHNUNG are set only when the row is created.
    if (vorlage.isEmpty()) {
        vorlage.append();
        vorlage.setValue(QStringLiteral("ONR"), 0);
        vorlage.setValue(QStringLiteral("NR"), ds.value(QStringLiteral("NR")));
        vorlage.setValue(QStringLiteral("TEXT_BUCHEN"), ds.value(QStringLiteral("TEXT_BUCHEN")));
        vorlage.setValue(QStringLiteral("RECHNUNG"), QStringLiteral("N"));
    } else {
        vorlage.edit();
    }
    for (const char* f : kVorlagenSpalten)
        vorlage.setValue(QString::fromLatin1(f), ds.value(QString::fromLatin1(f)));
    vorlage.post();
    MsgDlg(QStringLiteral("Die Position \"") + Fensterteile::feld(ds, QStringLiteral("BEZEICHNUNG")) + QStringLiteral("\" wurde als Vorlage gespeichert"),
           MsgKind::Information);
}

}
