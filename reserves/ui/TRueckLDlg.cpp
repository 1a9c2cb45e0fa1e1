/*
 * Shows the reserve positions of the current house for its accounting period, lets the user tick
 * and rename six items and prints statements of three kinds. Ausfuehren fixes the period and loads
 * the first position into m_abr, whose row holds the figures that the labels mirror. The end
 * balance is recomputed once the window is visible, which m_gezeigt tracks. PrintBitBtnClick
 * saves, lets m_beteiligung select the owners and m_pruefung check them, then calls drucken; that
 * leads to druckenStandard and, for single statements, to EinzelnachweiseErstellen. Dialogs and
 * printing run through function members that can be replaced.
 */
#include "reserves/ui/TRueckLDlg.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportOutput.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/TLaufBForm.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "core/datamod/TMain_DM.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TFreiEinDlg.h"
#include "reserves/Eigentuemerauswahl.h"
#include "reserves/Ruecklagendruck.h"
#include "reserves/ui/THinweisRLDlg.h"
#include "reserves/ui/TRueckBKtoDlg.h"
#include "reserves/ui/TRueckKtoEdDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
TRueckLDlg* g_offen = nullptr;
// Serves the display and the date stored in the ini file; a changed pattern would make stored
// dates unreadable, and Ausfuehren would fall back to the period's end.
const QString kDatumFormat = QStringLiteral("dd.MM.yyyy");
QString kurz(const QDate& d) { return QLocale(QLocale::German).toString(d, kDatumFormat); }
QString geldFormat() { return QStringLiteral("#,##0.00 ") + (Vars ? Vars->Geldsymbol : QStringLiteral("EUR")); }
QLabel* betragLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(120);
    return l;
}
QFrame* linie(QWidget* parent, const QString& name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}
}

TRueckLDlg* TRueckLDlg::offen() { return g_offen; }

// m_pruefung takes *Vars, so Vars must not be null here. The owner choice, the evidence dialog and
// the layout lookup are set up as replaceable functions at the end, and g_offen points to this
// window until the destructor clears it.
TRueckLDlg::TRueckLDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , zeigen([](QDialog& d) { return d.exec(); })
    , m_db(db)
    , m_abr(db)
    , m_beteiligung(db)
    , m_pruefung(db, *Vars)
{
    setObjectName(QStringLiteral("RueckLDlg"));
    setWindowTitle(QStringLiteral("Rücklagen"));
    g_offen = this;

    // Ribbon "Datensatz".
    auto* ribbon = new QTabWidget(this);
    ribbon->setObjectName(QStringLiteral("dxRibbon1"));
    auto* seite = new QWidget(ribbon);
    auto* gruppen = new QHBoxLayout(seite);
    gruppen->setContentsMargins(2, 2, 2, 2);
    QGroupBox* abrechnung = Fensterteile::ribbonGruppe(QStringLiteral("Abrechnung"), seite, QStringLiteral("dxRibbonGroupAbrechnung"));
    m_zurueck = Fensterteile::ribbonKnopf(abrechnung, this, QStringLiteral("dxBarLargeButtonZurueck"), QStringLiteral("&Zurück"),
                                          QKeySequence(QStringLiteral("Ctrl+Z")));
    m_drucken = Fensterteile::ribbonKnopf(abrechnung, this, QStringLiteral("PrintBitBtn"), QStringLiteral("&Drucken"),
                                          QKeySequence(QStringLiteral("Ctrl+D")));
    QGroupBox* position = Fensterteile::ribbonGruppe(QStringLiteral("Rücklagenposition"), seite, QStringLiteral("dxRibbonGroupPosition"));
    m_positionen = new QComboBox(position);
    m_positionen->setObjectName(QStringLiteral("RCBox"));
    m_positionen->setMinimumWidth(220);
    position->layout()->addWidget(m_positionen);
    QGroupBox* hilfe = Fensterteile::ribbonGruppe(QStringLiteral("Hilfe"), seite, QStringLiteral("dxRibbonGroupHilfe"));
    m_hilfe = Fensterteile::ribbonKnopf(hilfe, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    for (QGroupBox* g : {abrechnung, position, hilfe})
        gruppen->addWidget(g);
    gruppen->addStretch();
    ribbon->addTab(seite, QStringLiteral("Datensatz"));
    ribbon->setFixedHeight(ribbon->sizeHint().height());

    m_ueberschrift = new QLabel(this);
    m_ueberschrift->setObjectName(QStringLiteral("UeberschriftLabel"));
    QFont fett = m_ueberschrift->font();
    fett.setBold(true);
    m_ueberschrift->setFont(fett);

    auto* zahlen = new QGridLayout;
    int z = 0;
    // Adds one line: title over columns 0 and 1, amount in 2, remark in 3. It shares the row
    // counter z with the direct addWidget calls below, so lines appear in the order of the code.
    auto zeile = [&](const QString& titel, QLabel* wert, QWidget* rechts = nullptr) {
        auto* t = new QLabel(titel, this);
        zahlen->addWidget(t, z, 0, 1, 2);
        zahlen->addWidget(wert, z, 2);
        if (rechts)
            zahlen->addWidget(rechts, z, 3);
        ++z;
    };
    m_anfstand = betragLabel(this, QStringLiteral("AnfstandLabel"));
    m_am = new QLabel(this);
    m_am->setObjectName(QStringLiteral("AmLabel"));
    zeile(QStringLiteral("Anfangsstand"), m_anfstand, m_am);
    auto* ebHinweis = new QLabel(QStringLiteral("Register Verwaltung - Konten - Anfangsbestand (EB-Wert) "), this);
    m_kto = new QLabel(this);
    m_kto->setObjectName(QStringLiteral("KtoLabel"));
    auto* vorHinweis = new QLabel(QStringLiteral("zzgl. Zuführungen vor dem Abrechnungszeitraum"), this);
    auto* hinweise = new QHBoxLayout;
    hinweise->addWidget(ebHinweis);
    hinweise->addWidget(m_kto);
    hinweise->addStretch();
    zahlen->addLayout(hinweise, z++, 3);
    zahlen->addWidget(vorHinweis, z++, 3);
    m_zuf = betragLabel(this, QStringLiteral("ZufLabel"));
    m_zufText = new QLabel(this);
    m_zufText->setObjectName(QStringLiteral("ZufTextLabel"));
    zeile(QStringLiteral("Zuführung (akt. Wirtschaftsjahr)"), m_zuf, m_zufText);
    m_nachz = betragLabel(this, QStringLiteral("ZufNachzLabel"));
    m_nachzText = new QLabel(this);
    m_nachzText->setObjectName(QStringLiteral("InfoLabel"));
    m_nachzText->setWordWrap(true);
    zeile(QStringLiteral("Zuführung (Nachzahlung)"), m_nachz, m_nachzText);
    m_entn = betragLabel(this, QStringLiteral("EntnLabel"));
    zeile(QStringLiteral("Entnahmen"), m_entn);
    zahlen->addWidget(linie(this, QStringLiteral("Shape1")), z++, 0, 1, 4);
    // Array index 0 to 5 stands for item 1 to 6, the numbering of the POS columns and of the
    // handlers. A QLabel has no double-click signal, so the names are watched by eventFilter.
    for (int i = 0; i < 6; ++i) {
        m_haken[size_t(i)] = new QCheckBox(this);
        m_haken[size_t(i)]->setObjectName(QStringLiteral("DBCheckBox%1").arg(i + 1));
        m_namen[size_t(i)] = new QLabel(this);
        m_namen[size_t(i)]->setObjectName(QStringLiteral("DBText%1").arg(i + 1));
        m_namen[size_t(i)]->setCursor(Qt::PointingHandCursor);
        m_namen[size_t(i)]->installEventFilter(this);
        m_posten[size_t(i)] = betragLabel(this, QStringLiteral("PosBetrag%1").arg(i + 1));
        zahlen->addWidget(m_haken[size_t(i)], z, 0);
        zahlen->addWidget(m_namen[size_t(i)], z, 1);
        zahlen->addWidget(m_posten[size_t(i)], z, 2);
        // The lambda copies n because i goes on counting. clicked reports the user's clicks and
        // not setChecked, so showing a stored tick does not write it back.
        const int n = i + 1;
        connect(m_haken[size_t(i)], &QCheckBox::clicked, this, Fensterteile::geschuetzt(this, [this, n] { DBCheckBoxClick(n); }));
        ++z;
    }
    auto* info = new QLabel(QStringLiteral("Doppelklick auf die Bezeichnung eines Postens: Bezeichnung ändern"), this);
    info->setObjectName(QStringLiteral("PosInfoLabel"));
    zahlen->addWidget(info, z++, 1, 1, 3);
    zahlen->addWidget(linie(this, QStringLiteral("Shape2")), z++, 0, 1, 4);
    m_endstand = betragLabel(this, QStringLiteral("EndstandLabel"));
    QFont f = m_endstand->font();
    f.setBold(true);
    m_endstand->setFont(f);
    zeile(QStringLiteral("Endstand"), m_endstand);
    zahlen->addWidget(linie(this, QStringLiteral("Shape3")), z++, 0, 1, 4);
    zahlen->setColumnStretch(3, 1);

    m_bearbeiten = new QPushButton(QStringLiteral("&Rücklagen-Bestandskonten bearbeiten"), this);
    m_bearbeiten->setObjectName(QStringLiteral("BearbeitenBitBtn"));
    auto* bearbeitenHinweis = new QLabel(QStringLiteral("(Zinsen, ZASt.  etc. eingeben)"), this);
    auto* konten = new QHBoxLayout;
    konten->addWidget(m_bearbeiten);
    konten->addWidget(bearbeitenHinweis);
    konten->addStretch();

    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("DatumEdit"));
    m_datum->setDisplayFormat(kDatumFormat);
    m_datum->setCalendarPopup(true);
    auto* datumZeile = new QHBoxLayout;
    datumZeile->addWidget(new QLabel(QStringLiteral("Abrechnungsdatum:"), this));
    datumZeile->addWidget(m_datum);
    datumZeile->addStretch();

    auto* druck = new QGroupBox(QStringLiteral("Drucken:"), this);
    druck->setObjectName(QStringLiteral("DruckGroupBox"));
    m_abrechnungModus = new QRadioButton(QStringLiteral("&Rücklagenabrechnung (Teil der Jahresabrechnung)"), druck);
    m_abrechnungModus->setObjectName(QStringLiteral("RadioButton1"));
    m_bescheinigungModus = new QRadioButton(QStringLiteral("Bescheinigung für die Einkommensteuer pro Eigentümer"), druck);
    m_bescheinigungModus->setObjectName(QStringLiteral("RadioButton2"));
    m_einzelModus = new QRadioButton(QStringLiteral("&Einzel-Abrechnung pro Eigentümer"), druck);
    m_einzelModus->setObjectName(QStringLiteral("RadioButton3"));
    m_abrechnungModus->setChecked(true);
    m_einzelnNull = new QCheckBox(QStringLiteral("Nur dann drucken wenn "), druck);
    m_einzelnNull->setObjectName(QStringLiteral("EinzelnNullCBox"));
    auto* nullZeile = new QHBoxLayout;
    nullZeile->addWidget(m_einzelnNull);
    nullZeile->addWidget(new QLabel(QStringLiteral("Anteil am Umlageschlüssel größer Null"), druck));
    nullZeile->addStretch();
    auto* druckLay = new QVBoxLayout(druck);
    druckLay->addWidget(m_abrechnungModus);
    druckLay->addWidget(m_bescheinigungModus);
    druckLay->addWidget(m_einzelModus);
    druckLay->addLayout(nullZeile);

    m_status = new QLabel(QStringLiteral(" Rücklagen bearbeiten und abrechnen"), this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(ribbon);
    lay->addWidget(m_ueberschrift);
    lay->addLayout(zahlen);
    lay->addLayout(konten);
    lay->addLayout(datumZeile);
    lay->addWidget(druck);
    lay->addStretch();
    lay->addWidget(m_status);
    resize(860, 660);
    TVars::ApplySizeRules(this, QSize(860, 660));

    connect(m_zurueck, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { PrintBitBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(58); });
    connect(m_bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BearbeitenBitBtnClick(); }));
    // The signal also fires when the list is filled or its index is set by code; Ausfuehren blocks
    // it there, and m_geladen guards RCBoxChange as well.
    connect(m_positionen, &QComboBox::currentIndexChanged, this, [this](int i) { Fensterteile::ausfuehren(this, [this, i] { RCBoxChange(i); }); });

    m_pruefung.pruefDialog = [this](const IstVorauszahlungen::Pruefung& p) {
        THinweisRLDlg dlg(this);
        return dlg.Check(p);
    };
    drucken = [this](RLDruckart art) { druckenStandard(art); };
    // Where no TNachweisExpDlg is registered the run continues with today's date and the values
    // the caller put into the map.
    nachweisDialog = [](QVariantMap& f) {
        if (!WindowRegistry::instance().has(QStringLiteral("TNachweisExpDlg"))) {
            f.insert(QStringLiteral("Datum"), QDate::currentDate());
            return true;
        }
        return WindowRegistry::instance().open(QStringLiteral("TNachweisExpDlg"), f, QStringLiteral("Nachweis"));
    };
    nachweisLayout = [](const QString& typ) {
        // The layout last chosen in the report chooser for this type, else the shipped one.
        if (QRDPrWasDlg && QRDPrWasDlg->BerichtTyp() == typ && QRDPrWasDlg->BerichtNr() > 0 && Main_DM
            && Main_DM->berichte().isConnected()) {
            const QByteArray text = report::ReportStore(Main_DM->berichte()).layoutText(QRDPrWasDlg->BerichtNr());
            if (!text.isEmpty())
                return text;
        }
        // Reached as well when the chosen layout turns out empty. The first shipped layout of the
        // type is used; without one the empty result makes EinzelnachweiseErstellen stop with a
        // message.
        for (const auto& l : report::ReportStore::shippedLayouts())
            if (l.entry.typ == typ)
                return l.text;
        return QByteArray();
    };
    eigentuemerWaehlen = [](QVariantMap& f) {
        return WindowRegistry::instance().open(QStringLiteral("TBEListeDlg"), f, QStringLiteral("Einzel-Rücklagenabrechnung"));
    };
    TVars::ApplyVistaLook(this);
}

TRueckLDlg::~TRueckLDlg()
{
    // Another window may have been built since and registered itself; its pointer must survive
    // this destructor.
    if (g_offen == this)
        g_offen = nullptr;
}

// Settings are kept per house: house 12 uses the section "Ruecklagen 12". m_onr therefore has to
// be set before the first read.
QString TRueckLDlg::einstellungsSektion() const { return QStringLiteral("Ruecklagen ") + QString::number(m_onr); }

// Returns Rejected without showing the window when the house has no usable period or no position.
// m_gezeigt stays false until showEvent, so the first PositionLaden fills the labels from the
// stored row and leaves the end balance to showEvent. Settings are written after the window
// closed, whatever its result.
int TRueckLDlg::Ausfuehren()
{
    m_gezeigt = false;
    m_onr = Vars->AktONR;
    const IniFile ini(TVars::DomvIniFileName());
    m_einzelnNull->setChecked(ini.readBool(einstellungsSektion(), QStringLiteral("EinzelnNull"), false));

    const Ruecklagenabrechnung::Zeitraum zeit = Ruecklagenabrechnung::abrechnungszeitraum(m_db, m_onr);
    // A period of a single day passes, since the end is refused only when it lies before the
    // start.
    if (!zeit.von.isValid() || !zeit.bis.isValid() || zeit.bis < zeit.von) {
        MsgDlg(QStringLiteral("Für dieses Haus ist kein gültiger Abrechnungszeitraum eingetragen. Keine Rücklagenabrechnung möglich."),
               MsgKind::Information);
        return QDialog::Rejected;
    }
    // Other windows take the period from Vars: TRueckKtoEdDlg opens its postings between these two
    // dates.
    Vars->DatumVon = zeit.von;
    Vars->DatumBis = zeit.bis;
    m_abr.setZeitraum(m_onr, zeit.von, zeit.bis);
    m_ueberschrift->setText(QStringLiteral("Rücklagenabrechnung für den Abrechnungszeitraum ") + kurz(zeit.von) + QStringLiteral(" bis ")
                            + kurz(zeit.bis));
    m_am->setText(QStringLiteral("am ") + kurz(zeit.von));
    setWindowTitle(QStringLiteral("Rücklagen Haus ") + Vars->AktHausText);

    // m_nummern runs parallel to the combo box, entry by entry. The first addItem would set the
    // index to 0 and raise currentIndexChanged while both lists are still being filled, hence the
    // blocker and the cleared flag.
    m_geladen = false;
    m_nummern.clear();
    {
        const QSignalBlocker block(m_positionen);
        m_positionen->clear();
        for (const Ruecklagenpositionen::Eintrag& e : m_abr.positionen().liste(m_onr)) {
            m_positionen->addItem(e.name);
            m_nummern << e.nr;
        }
    }
    if (m_nummern.isEmpty()) {
        MsgDlg(kMsgKeinePosition, MsgKind::Information);
        return QDialog::Rejected;
    }
    {
        const QSignalBlocker block(m_positionen);
        m_positionen->setCurrentIndex(0);
    }
    PositionLaden(m_nummern.first());
    m_geladen = true;

    QDate datum = QDate::fromString(ini.readString(einstellungsSektion(), QStringLiteral("RLAbrDatum")), kDatumFormat);
    // A stored date before the period is replaced by the period's end, a later one is kept. For
    // 01.01.2023 to 31.12.2023, a stored 15.03.2022 becomes 31.12.2023, while 15.03.2024 stays.
    if (!datum.isValid() || datum < zeit.von)
        datum = zeit.bis;
    m_datum->setDate(datum);

    const int r = zeigen(*this);
    IniFile schreiben(TVars::DomvIniFileName());
    schreiben.writeBool(einstellungsSektion(), QStringLiteral("EinzelnNull"), m_einzelnNull->isChecked());
    schreiben.writeString(einstellungsSektion(), QStringLiteral("RLAbrDatum"), m_datum->date().toString(kDatumFormat));
    return r;
}

// If the position cannot be loaded, the labels keep their former content. Otherwise the stored
// figures appear first; EndstandAnzeigen then recomputes the balance, or returns when the window
// is not yet visible.
void TRueckLDlg::PositionLaden(int nr)
{
    if (!m_abr.PositionLaden(nr))
        return;
    m_kto->setText(QStringLiteral("Kto. ") + QString::number(m_abr.knrp()));
    m_zufText->setText(m_abr.zufuehrungsText());
    figurenZeigen();
    EndstandAnzeigen();
}

QString TRueckLDlg::betrag(const char* feld)
{
    return formatFloat(geldFormat(), m_abr.positionen().RueckPosIBDataSet.value(QString::fromLatin1(feld)).toDouble());
}

// Copies the row into the labels and computes nothing, so callers that change figures follow it
// with EndstandAnzeigen. Signals of the boxes are blocked because these ticks come from the row
// and not from the user.
void TRueckLDlg::figurenZeigen()
{
    if (!m_abr.geladen())
        return;
    const Dataset& ds = m_abr.positionen().RueckPosIBDataSet;
    m_anfstand->setText(betrag("ANFSTAND"));
    m_zuf->setText(betrag("ZUF"));
    m_nachz->setText(betrag("ZUFNACHZ"));
    m_entn->setText(betrag("ENTN"));
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 1);
        const QSignalBlocker block(m_haken[size_t(i)]);
        m_haken[size_t(i)]->setChecked(m_abr.haken(i + 1));
        m_namen[size_t(i)]->setText(ds.value(QStringLiteral("POS") + n + QStringLiteral("NAME")).toString());
        m_posten[size_t(i)]->setText(formatFloat(geldFormat(), ds.value(QStringLiteral("POS") + n).toDouble()));
    }
    m_endstand->setText(betrag("ENDSTAND"));
}

// Lets m_abr recompute the balance and then reads it from the row's ENDSTAND column, so the order
// of these lines matters. Without the m_gezeigt check a balance would be computed while a position
// is still being loaded.
void TRueckLDlg::EndstandAnzeigen()
{
    if (!m_gezeigt || !m_abr.geladen())
        return;
    m_abr.EndstandBerechnen();
    m_endstand->setText(betrag("ENDSTAND"));
    m_nachzText->setText(m_abr.nachzahlungText());
}

void TRueckLDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_gezeigt = true;
    EndstandAnzeigen();
}

// Runs for accept and reject alike, so Escape does not discard ticks or names. m_gezeigt is
// cleared first, which keeps EndstandAnzeigen from acting while the window closes.
void TRueckLDlg::done(int r)
{
    m_gezeigt = false;
    // The figures shown are the figures stored: the reconciliation reads them.
    Fensterteile::ausfuehren(this, [this] { m_abr.Speichern(); });
    QDialog::done(r);
}

// Finds the item by comparing the label pointer: a double click on m_namen[2] renames item 3.
// Returning true consumes the event; other events go to the base class.
bool TRueckLDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 6; ++i)
            if (o == m_namen[size_t(i)]) {
                const int n = i + 1;
                Fensterteile::ausfuehren(this, [this, n] { PosNameAendern(n); });
                return true;
            }
    return QDialog::eventFilter(o, e);
}

// An index of -1 means no selection, and m_geladen is false while Ausfuehren fills the list.
// m_gezeigt is off during the change, so PositionLaden does not compute; the balance is computed
// once at the end, and only if the window is visible.
void TRueckLDlg::RCBoxChange(int index)
{
    if (!m_geladen || index < 0 || index >= m_nummern.size())
        return;
    m_gezeigt = false;
    m_abr.Schliessen();
    PositionLaden(m_nummern[index]);
    m_gezeigt = isVisible();
    EndstandAnzeigen();
}

// The box has already changed its state when clicked arrives, so isChecked gives the new value. It
// has to reach m_abr before the balance is recomputed.
void TRueckLDlg::DBCheckBoxClick(int n)
{
    if (!m_abr.geladen() || n < 1 || n > 6)
        return;
    m_abr.HakenSetzen(n, m_haken[size_t(n - 1)]->isChecked());
    EndstandAnzeigen();
}

// The label is read back from the row instead of taking the entered text, so it shows what
// PosNameSetzen stored. Cancelling changes nothing.
void TRueckLDlg::PosNameAendern(int n)
{
    if (!m_abr.geladen() || n < 1 || n > 6)
        return;
    TFreiEinDlg dlg(this);
    dlg.setLaenge(30);
    dlg.setName(m_abr.position().value(QStringLiteral("POS%1NAME").arg(n)).toString());
    if (zeigen(dlg) != QDialog::Accepted)
        return;
    m_abr.PosNameSetzen(n, dlg.Ergebnis());
    m_namen[size_t(n - 1)]->setText(m_abr.position().value(QStringLiteral("POS%1NAME").arg(n)).toString());
}

// The position is saved before another window works on its accounts. Closing an editor in the list
// sets Geaendert even after Cancel, so the figures are then recalculated and shown again; if no
// editor was opened, they stay.
void TRueckLDlg::BearbeitenBitBtnClick()
{
    if (!m_abr.geladen())
        return;
    report::Berichtstexte.BerichtErg2 = QStringLiteral("Gedruckt am ") + kurz(m_datum->date());
    m_abr.Speichern();
    TRueckBKtoDlg liste(m_db, this);
    liste.ONR = m_onr;
    liste.RueckPos = m_abr.nr();
    liste.ZinsModus = true;
    liste.WDatum = true;
    liste.AuswahlModus = false;
    liste.setWindowTitle(QStringLiteral("Rücklagen-Bestandskonten Haus ") + QString::number(m_onr) + QStringLiteral(" (")
                         + m_abr.positionsName() + u')');
    // BerichtHaus is shared report state, so it carries the period only while the list is open.
    // Afterwards the house text is set again, or the former value if that text is empty.
    const QString haus = report::Berichtstexte.BerichtHaus;
    report::Berichtstexte.BerichtHaus = QStringLiteral("Rücklagen ") + Vars->AktHausText + QStringLiteral(" Zeitraum ") + kurz(m_abr.von())
        + QStringLiteral(" bis ") + kurz(m_abr.bis());
    zeigen(liste);
    report::Berichtstexte.BerichtHaus = Vars->AktHausText.isEmpty() ? haus : Vars->AktHausText;
    if (liste.editor().Geaendert) {
        m_abr.PositionBerechnen();
        figurenZeigen();
        EndstandAnzeigen();
    }
}

RLDruckart TRueckLDlg::druckart() const
{
    if (m_bescheinigungModus->isChecked())
        return RLDruckart::Bescheinigung;
    if (m_einzelModus->isChecked())
        return RLDruckart::Einzeln;
    return RLDruckart::Abrechnung;
}

QDate TRueckLDlg::abrechnungsdatum() const { return m_datum->date(); }

// Saves, selects the owners, checks where required and prints. Nothing is saved or marked when the
// owner choice for single statements is cancelled or empty. The participant query and the check
// table are closed only after drucken returns, because druckenStandard reads both.
void TRueckLDlg::PrintBitBtnClick()
{
    if (!m_abr.geladen())
        return;
    const RLDruckart art = druckart();
    QList<int> gewaehlt;
    if (art == RLDruckart::Einzeln) {
        // The owners whose ownership overlaps the period; the evidence export is not offered yet.
        QVariantMap f{{QStringLiteral("ONR"), m_onr},
                      {QStringLiteral("Art"), 20},
                      {QStringLiteral("Von"), m_abr.von()},
                      {QStringLiteral("Bis"), m_abr.bis()},
                      {QStringLiteral("Titel"), QStringLiteral("Einzel-Rücklagenabrechnung")},
                      {QStringLiteral("Nachweis"), true}};
        if (!eigentuemerWaehlen || !eigentuemerWaehlen(f))
            return;
        // Entries for which konto yields 0 are skipped; if nothing remains, the run ends as if
        // cancelled.
        for (const QString& e : f.value(QStringLiteral("Auswahl")).toStringList())
            if (const int knr = Eigentuemerauswahl::konto(e))
                gewaehlt << knr;
        if (gewaehlt.isEmpty())
            return;
        m_nachweis = f.value(QStringLiteral("NachweisErzeugen")).toBool();
    }
    m_gewaehlt = gewaehlt;
    // Cleared per run, so a true value at the end comes from this run and closes the window.
    Umgebucht = false;
    m_abr.Speichern();
    // The marking applies to Germany and has to be done before the participant query is opened
    // below.
    if (Land == 1)
        m_beteiligung.markieren(m_onr, m_abr.von(), m_abr.bis(), art);
    Ruecklagenbeteiligung::Auswahl a;
    a.onr = m_onr;
    a.schluessel = m_abr.schluessel();
    a.art = art;
    a.einzelnNull = m_einzelnNull->isChecked();
    a.land = Land;
    a.gewaehlt = gewaehlt;
    m_beteiligung.oeffnen(a);
    bool weiter = true;
    // The check is skipped for certificates and outside Germany; printing then goes ahead with
    // weiter still true. The check gets m_abr and may alter the position, so the figures are shown
    // afresh even when the run stops there.
    if (Land == 1 && art != RLDruckart::Bescheinigung) {
        weiter = m_pruefung.pruefen(m_abr, m_beteiligung.ListenIBQuery);
        figurenZeigen();
        EndstandAnzeigen();
    }
    if (weiter && drucken)
        drucken(art);
    m_beteiligung.schliessen();
    m_pruefung.schliessen();
    // Saving or checking can leave the row outside editing state, but later ticks and names are
    // written into it.
    if (!m_abr.position().isEditing())
        m_abr.position().edit();
    if (Umgebucht)
        reject();
}

}

namespace domv {

// Collects texts and rows for the report and hands them to berichtDrucken if that is set, else to
// the report chooser. PrintBitBtnClick opens the participant query before this runs.
void TRueckLDlg::druckenStandard(RLDruckart art)
{
    std::array<bool, 6> haken{};
    bool einer = false;
    // The assignment runs first and its result is ORed into einer: ticks on items 1 and 4 give
    // einer true and haken true at index 0 and 3.
    for (int n = 1; n <= 6; ++n)
        einer |= haken[size_t(n - 1)] = m_abr.haken(n);
    // A certificate is built from the ticked items through expr1 and expr2, so without a tick it
    // is refused; the other kinds print regardless.
    if (art == RLDruckart::Bescheinigung && !einer) {
        MsgDlg(kMsgKeinPostenAngehakt, MsgKind::Information);
        return;
    }
    const Ruecklagendruck::Texte t = Ruecklagendruck::texte(art, m_abr.positionsName(), Vars->AktHausText, m_abr.von(), m_abr.bis(),
                                                           m_datum->date());
    // These shared texts outlive the call. The two expressions are therefore emptied for the other
    // kinds, and an empty title leaves the present one standing.
    report::Berichtstexte.BerichtErg1 = t.erg1;
    report::Berichtstexte.BerichtErg2 = t.erg2;
    report::Berichtstexte.BerichtZeitraum = t.zeitraum;
    if (!t.titel.isEmpty())
        report::Berichtstexte.BerichtTitel = t.titel;
    report::Berichtstexte.BerichtExpr1 = art == RLDruckart::Bescheinigung ? Ruecklagendruck::expr1(haken) : QString();
    report::Berichtstexte.BerichtExpr2 = art == RLDruckart::Bescheinigung ? Ruecklagendruck::expr2(haken) : QString();
    // Single statements print the chosen owners (in Germany the check ran over all taking part).
    if (art == RLDruckart::Einzeln && Land == 1)
        m_beteiligung.gewaehlteOeffnen();
    // The rows are read after gewaehlteOeffnen, which changes what the participant query holds.
    // Shared ownership lets the binder keep the data beyond this function.
    auto daten = std::make_shared<Ruecklagendruck::Daten>();
    daten->position = Ruecklagendruck::zeilen(m_abr.position());
    daten->liste = Ruecklagendruck::zeilen(m_beteiligung.ListenIBQuery);
    daten->buchungen = Ruecklagendruck::buchungen(m_db, m_onr, m_abr.knrp(), m_abr.von(), m_abr.bis());
    if (m_pruefung.dxMemDataRL.isOpen())
        daten->pruefung = Ruecklagendruck::zeilen(m_pruefung.dxMemDataRL);
    const QString typ = Ruecklagendruck::berichtTyp(art, Land);
    const report::ReportBinder binder = Ruecklagendruck::binder(daten);
    if (berichtDrucken)
        berichtDrucken(typ, binder);
    else
        berichtWaehlen(typ, binder, this);
    // The evidence follows the report and reuses its data and type, so both rest on the same
    // figures.
    if (art == RLDruckart::Einzeln && m_nachweis)
        EinzelnachweiseErstellen(m_gewaehlt, typ, *daten);
}

// Writes one PDF per owner and files a record for each, in one unit of work; true when at least
// one was filed. If the third of five fails, the run ends, the first two records are committed and
// the result is true. The PDF files are written directly and are not part of the unit of work.
bool TRueckLDlg::EinzelnachweiseErstellen(const QList<int>& konten, const QString& typ, const Ruecklagendruck::Daten& daten)
{
    QVariantMap f{{QStringLiteral("Betreff"), QStringLiteral("Wird automatisch erzeugt!")},
                  {QStringLiteral("Bemerkung"), QStringLiteral("Wird automatisch erzeugt!")},
                  {QStringLiteral("Anzahl"), int(konten.size())},
                  {QStringLiteral("Dateiformat"), false},
                  {QStringLiteral("Internet"), true},
                  {QStringLiteral("NurLesen"), true}};
    // The map is input and output: date, folder and the portal flag are read from it afterwards.
    // Cancelling ends here, before a file exists.
    if (!nachweisDialog || !nachweisDialog(f))
        return false;
    const QByteArray layout = nachweisLayout ? nachweisLayout(typ) : QByteArray();
    if (layout.isEmpty()) {
        MsgDlg(QStringLiteral("Für \"") + typ + QStringLiteral("\" ist kein Layout vorhanden. Es wurden keine Nachweise erstellt."), MsgKind::Information);
        return false;
    }
    const bool portal = f.value(QStringLiteral("Internet")).toBool();
    const QDate datum = f.value(QStringLiteral("Datum")).toDate();
    TLaufBForm lauf(this);
    lauf.setWindowTitle(QStringLiteral("Nachweise (PDF) werden erstellt..."));
    lauf.setPosition(0);
    // Four owners give steps of 25 each; the empty list is caught to avoid a division by zero.
    lauf.setStep(konten.isEmpty() ? 0.0 : 100.0 / double(konten.size()));
    lauf.setAbbrechenMoeglich(true);
    lauf.show();
    report::ReportEnvironment env;
    env.Geldsymbol = Vars->Geldsymbol;
    env.AktONR = m_onr;
    UnitOfWork uow(m_db);
    int erstellt = 0;
    for (int knr : konten) {
        // The plain account number stands in when the account row is missing or its KNRSTR is
        // blank. The inner block ends the query before the report is prepared.
        QString knrstr = QString::number(knr), kbez;
        {
            Query q(m_db, QStringLiteral("select KNRSTR, KBEZ from KONTEN where ONR = :ONR and KNR = :KNR"));
            q.bind(QStringLiteral("ONR"), m_onr);
            q.bind(QStringLiteral("KNR"), knr);
            q.exec();
            if (q.next()) {
                if (!q.value(0).toString().trimmed().isEmpty())
                    knrstr = q.value(0).toString().trimmed();
                kbez = q.value(1).toString().trimmed();
            }
        }
        lauf.setText(knrstr + u' ' + kbez + QStringLiteral("  (von ") + QString::number(konten.size()) + u')');
        const QString pfad = Ruecklagendruck::einzelnachweisDatei(NachweisPfad, knrstr, kbez, QDateTime::currentDateTime());
        QString fehler;
        bool geschrieben = false;
        // An exception is turned into the same outcome as a failed write, so both reach the
        // message below with their text.
        try {
            const report::ReportDocument doc =
                report::prepareReport(layout, Ruecklagendruck::binder(Ruecklagendruck::fuerEigentuemer(daten, knr)), report::Berichtstexte, env);
            geschrieben = doc.writePdf(pfad, &fehler);
        } catch (const std::exception& e) {
            fehler = QString::fromStdString(e.what());
        }
        // A statement that was not written gets no record; the run stops there.
        if (!geschrieben) {
            MsgDlg(QStringLiteral("Die Einzel-Rücklagenabrechnung für ") + knrstr + u' ' + kbez
                       + QStringLiteral(" konnte nicht als PDF gespeichert werden.\n") + fehler,
                   MsgKind::Error);
            break;
        }
        report::EvidenceRecord r;
        r.betreff = Ruecklagendruck::einzelnachweisBetreff(knrstr, kbez);
        r.dokument = pfad;
        r.objekt = m_onr;
        r.knr = knr;
        r.datum = datum.isValid() ? datum : QDate::currentDate();
        r.archivTreeNr = f.value(QStringLiteral("OrdnerNr")).toInt();
        r.bearbeiter = f.value(QStringLiteral("Bearbeiter")).toString();
        // The portal entry names the file without its path; dokument keeps the full one.
        if (portal) {
            r.beweig = 2;
            r.portalKategorie = QStringLiteral("Rücklagenentwicklung");
            r.portalDokument = QFileInfo(pfad).fileName();
        }
        report::fileEvidence(m_db, r);
        ++erstellt;
        lauf.StepIt();
        QApplication::processEvents();
        if (nachweisSchritt)
            nachweisSchritt(lauf);
        // processEvents above lets a click on cancel arrive. It is looked at after the record was
        // filed, so the statement just finished still counts.
        if (lauf.abgebrochen())
            break;
    }
    lauf.hide();
    // Without a single statement filed nothing of this action stays.
    if (erstellt > 0)
        uow.commit();
    return erstellt > 0;
}

}
