/*
 * Edits one payment date, or enters a new one that may be a whole series, optionally split over
 * several accounts and with the data for a transfer. Bearbeiten fills the three pages from the
 * database or with defaults and runs the dialog; the caller sets Haus and TerminNr first. The
 * handlers then change the widgets and the numbers behind them, and m_art (2 supplier, 4 reserve
 * account) decides whose bank data is shown. The split and series tables are the only store of
 * their rows and are read back from the cell text. OKBtnClick collects everything with eingabe and
 * lets Zahlungstermine check and save it.
 */
#include "receivables/ui/TZTEditDlg.h"

#include "accounting/HDBuch.h"
#include "accounting/ui/THDBetragEditDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Personenbank.h"
#include "receivables/ui/TDatBetrDlg.h"
#include "receivables/ui/TOnlSplitEdDlg.h"
#include "receivables/ui/TZTGenForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace domv {

namespace {

const QString kKeinKonto = QStringLiteral("Kein Konto ausgewählt...");
const QString kKeinLieferant = QStringLiteral("Kein Lieferant ausgewählt...");
// Series dates are written into the table and parsed back with this same format, so a change here
// must suit both directions. The four-digit year keeps the century when the text is read again.
const QString kDatum = QStringLiteral("dd.MM.yyyy");

QString betrag(double v) { return formatFloat(QStringLiteral("#,##0.00"), v); }
QString prozent(double v) { return formatFloat(QStringLiteral("0.00"), v); }

// Unreadable text counts as 0.0 instead of throwing, so callers cannot tell a typed zero from text
// that is no number. Other exception types than std::invalid_argument still pass through.
double zahl(const QString& text)
{
    try {
        return TVars::StrToAmount(text);
    } catch (const std::invalid_argument&) {
        return 0.0;
    }
}

// In-place editing is switched off because the cells are parsed again later: they hold only text
// this class has formatted. Selection is one whole row, which lets the handlers work with
// currentRow alone.
QTableWidget* tabelle(QWidget* parent, const QString& name, const QStringList& kopf)
{
    auto* t = new QTableWidget(0, int(kopf.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(kopf);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

}

TZTEditDlg::TZTEditDlg(Database& db, TDM_2& dm2, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_db(db)
    , m_dm2(dm2)
{
    setObjectName(QStringLiteral("ZTEditDlg"));
    aufbauen();
    // The sub-dialogs are created once and reused for each run of Bearbeiten, so state kept in
    // them has to be reset there or before they are opened. Having this dialog as parent, they are
    // deleted with it.
    m_splitDlg = new TOnlSplitEdDlg(db, this);
    m_splitDlg->BelegVerborgen = true;
    m_gen = new TZTGenForm(this);
    m_datBetr = new TDatBetrDlg(this);
    m_hd = new THDBetragEditDlg(db, this);
    TVars::ApplyVistaLook(this);
}

TZTEditDlg::~TZTEditDlg() = default;

void TZTEditDlg::aufbauen()
{
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl1"));

    // Page 1: for which house, account and recipient.
    auto* s1 = new QWidget(m_seiten);
    // The index of this stack is also the split flag: eingabe and BitBtn35aClick read index 1 as
    // split. The order of the two addWidget calls below therefore matters.
    m_splitSeiten = new QStackedWidget(s1);
    auto* noSplit = new QWidget(m_splitSeiten);
    noSplit->setObjectName(QStringLiteral("NoSplit"));
    m_haus = new QComboBox(noSplit);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(330);
    QPushButton* hausSuche = Fensterteile::hausSucheKnopf(noSplit);
    m_kontoLabel = new QLabel(kKeinKonto, noSplit);
    m_kontoLabel->setObjectName(QStringLiteral("KontoLabel"));
    m_kontoWahl = Fensterteile::knopf(noSplit, QStringLiteral("KontoBtn"), QStringLiteral("..."), QStringLiteral("Erweiterte Konten-Auswahl"));
    m_splitNoSplit = new QCheckBox(QStringLiteral("Split (Betrag auf mehrere Konten splitten)"), noSplit);
    m_splitNoSplit->setObjectName(QStringLiteral("cxCheckBoxSplitNoSplit"));
    auto* g1 = new QGridLayout(noSplit);
    g1->addWidget(new QLabel(QStringLiteral("Haus:"), noSplit), 0, 0);
    g1->addWidget(m_haus, 0, 1);
    g1->addWidget(hausSuche, 0, 2);
    g1->addWidget(new QLabel(QStringLiteral("Konto:"), noSplit), 1, 0);
    g1->addWidget(m_kontoLabel, 1, 1);
    g1->addWidget(m_kontoWahl, 1, 2);
    g1->addWidget(m_splitNoSplit, 2, 1, 1, 2);
    g1->setRowStretch(3, 1);

    auto* split = new QWidget(m_splitSeiten);
    split->setObjectName(QStringLiteral("Split"));
    m_splitSplit = new QCheckBox(QStringLiteral("Split"), split);
    m_splitSplit->setObjectName(QStringLiteral("cxCheckBoxSplitSplit"));
    m_splits = tabelle(split, QStringLiteral("cxGridSplit"),
                       {QStringLiteral("Haus"), QStringLiteral("KNR"), QStringLiteral("Konto"), QStringLiteral("Text"),
                        QStringLiteral("Ust."), QStringLiteral("Betrag")});
    // The hidden column carries the plain account number, which splitZeile reads back; the visible
    // account column holds number and name as one text.
    m_splits->setColumnHidden(1, true);
    m_splits->setMinimumHeight(150);
    m_splits->setMinimumWidth(380);
    for (const auto& [spalte, breite] : {std::pair{0, 36}, std::pair{2, 100}, std::pair{3, 80}, std::pair{4, 55}})
        m_splits->setColumnWidth(spalte, breite);
    m_splits->setToolTip(QStringLiteral("<Noch kein Split hinzugefügt ('+' klicken)>"));
    m_splitAdd = Fensterteile::knopf(split, QStringLiteral("SplitAddBitBtn"), QStringLiteral("+"),
                                     QStringLiteral("Splitbuchung auf unter \"Konto:\" ausgewähltes Konto hinzufügen"));
    m_splitEdit = Fensterteile::knopf(split, QStringLiteral("SplitEditBitBtn"), QStringLiteral("..."), QStringLiteral("Splitbuchung ändern"));
    m_splitDel = Fensterteile::knopf(split, QStringLiteral("SplitDelBitBtn"), QStringLiteral("-"), QStringLiteral("Splitbuchung löschen"));
    auto* g2 = new QGridLayout(split);
    g2->addWidget(m_splitSplit, 0, 0);
    g2->addWidget(m_splits, 1, 0, 3, 1);
    g2->addWidget(m_splitAdd, 1, 1);
    g2->addWidget(m_splitEdit, 2, 1);
    g2->addWidget(m_splitDel, 3, 1);
    m_splitSeiten->addWidget(noSplit);
    m_splitSeiten->addWidget(split);

    m_fuerLabel = new QLabel(QStringLiteral("Lieferant:"), s1);
    m_fuerLabel->setObjectName(QStringLiteral("FuerLabel"));
    m_liefLabel = new QLabel(kKeinLieferant, s1);
    m_liefLabel->setObjectName(QStringLiteral("LiefLabel"));
    m_liefWahl = Fensterteile::knopf(s1, QStringLiteral("LiefBtn"), QStringLiteral("..."), QStringLiteral("Empfänger auswählen"));
    m_ueb = new QCheckBox(QStringLiteral("&Bei Fälligkeit Überweisung erzeugen"), s1);
    m_ueb->setObjectName(QStringLiteral("UebCheckBox"));
    m_textLabel = new QLabel(QStringLiteral("Buchungstext:"), s1);
    m_text = Fensterteile::auswahlliste(s1, QStringLiteral("BTextCBox"), 70);
    m_mwstLabel = new QLabel(QStringLiteral("Mwst.:"), s1);
    m_mwst = new QComboBox(s1);
    m_mwst->setObjectName(QStringLiteral("BMwstCBox"));
    auto* g3 = new QGridLayout;
    g3->addWidget(m_fuerLabel, 0, 0);
    g3->addWidget(m_liefLabel, 0, 1);
    g3->addWidget(m_liefWahl, 0, 2);
    g3->addWidget(m_ueb, 1, 1, 1, 2);
    g3->addWidget(m_textLabel, 2, 0);
    g3->addWidget(m_text, 2, 1, 1, 2);
    g3->addWidget(m_mwstLabel, 3, 0);
    g3->addWidget(m_mwst, 3, 1, Qt::AlignLeft);
    auto* l1 = new QVBoxLayout(s1);
    l1->addWidget(m_splitSeiten);
    l1->addLayout(g3);
    m_seiten->addTab(s1, QStringLiteral("Zahlungstermin für ..."));

    // Page 2: date and amount, or the generated series.
    auto* s2 = new QWidget(m_seiten);
    m_ein = new QRadioButton(QStringLiteral("Ein Zahlungstermin"), s2);
    m_ein->setObjectName(QStringLiteral("EinRadioButton"));
    m_datum = new QDateEdit(s2);
    m_datum->setObjectName(QStringLiteral("DateTimePicker1"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(kDatum);
    m_betrag = new TNumberEdit(s2);
    m_betrag->setObjectName(QStringLiteral("NumberEdit1"));
    m_betrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_serie = new QRadioButton(QStringLiteral("Regelmäßige Zahlungstermine"), s2);
    m_serie->setObjectName(QStringLiteral("SerieRadioButton"));
    m_serienGrid = tabelle(s2, QStringLiteral("cxGridGen"), {QStringLiteral("Fällig am"), QStringLiteral("Betrag")});
    m_generieren = Fensterteile::knopf(s2, QStringLiteral("GenBtn"), QStringLiteral("&Neue Zahlungstermine generieren"));
    m_genAendern = Fensterteile::knopf(s2, QStringLiteral("GenAendernBtn"), QStringLiteral("&Ändern"));
    m_genLoeschen = Fensterteile::knopf(s2, QStringLiteral("GenLoeschenBtn"), QStringLiteral("&Löschen"));
    m_35a = Fensterteile::knopf(s2, QStringLiteral("BitBtn35a"), QStringLiteral("§&35a"),
                                QStringLiteral("Anteil Haushaltsnahe Dienstleistung, Personalkosten, Handwerkerleistung nach §35a EStG"));
    auto* g4 = new QGridLayout(s2);
    g4->addWidget(m_ein, 0, 0, 1, 3);
    g4->addWidget(new QLabel(QStringLiteral("Datum:"), s2), 1, 0);
    g4->addWidget(m_datum, 1, 1, Qt::AlignLeft);
    g4->addWidget(new QLabel(QStringLiteral("Betrag:"), s2), 2, 0);
    auto* betragZeile = new QHBoxLayout;
    betragZeile->addWidget(m_betrag);
    betragZeile->addWidget(new QLabel(Vars ? Vars->Geldsymbol : QString(), s2));
    betragZeile->addStretch();
    g4->addLayout(betragZeile, 2, 1);
    g4->addWidget(m_serie, 3, 0, 1, 3);
    g4->addWidget(m_serienGrid, 4, 0, 3, 2);
    g4->addWidget(m_generieren, 4, 2);
    g4->addWidget(m_genAendern, 5, 2);
    g4->addWidget(m_genLoeschen, 6, 2);
    g4->addWidget(m_35a, 7, 2);
    m_seiten->addTab(s2, QStringLiteral("Datum u. Betrag"));

    // Page 3: the transfer.
    auto* s3 = new QWidget(m_seiten);
    m_bank = new QComboBox(s3);
    m_bank->setObjectName(QStringLiteral("BankCBox"));
    // The recipient fields are for display only. They are filled by bankdatenLaden and, for a
    // reserve account, by EmpfBearbeitenClick.
    auto feld = [s3](const char* name) {
        QLineEdit* e = Fensterteile::edit(s3, QLatin1String(name));
        Fensterteile::nurLesen(e);
        return e;
    };
    m_empf = feld("EmpfEdit");
    m_empfKonto = feld("EmpfKontoEdit");
    m_empfBlz = feld("EmpfBLZEdit");
    m_empfBank = feld("EmpfBankEdit");
    m_empfIban = feld("EmpfIBANEdit");
    m_empfBic = feld("EmpfBICEdit");
    m_empfBearbeiten = Fensterteile::knopf(s3, QStringLiteral("EmpfBearbeitenBtn"), QStringLiteral("&Bearbeiten"));
    m_zweck1 = Fensterteile::auswahlliste(s3, QStringLiteral("VZweck1CBox"), 27);
    m_zweck2 = Fensterteile::auswahlliste(s3, QStringLiteral("VZweck2CBox"), 27);
    auto* f3 = new QFormLayout(s3);
    f3->addRow(QStringLiteral("Auftraggeber:"), m_bank);
    f3->addRow(QStringLiteral("Empfänger"), m_empf);
    f3->addRow(QStringLiteral("Konto-Nr. Empfängers"), m_empfKonto);
    f3->addRow(QStringLiteral("Bankleitzahl"), m_empfBlz);
    f3->addRow(QStringLiteral("Bei Kreditinstitut"), m_empfBank);
    f3->addRow(QStringLiteral("IBAN des Empfängers"), m_empfIban);
    f3->addRow(QStringLiteral("BIC"), m_empfBic);
    f3->addRow(QString(), m_empfBearbeiten);
    f3->addRow(QStringLiteral("Verwendungszweck (max. 27 Zeichen)"), m_zweck1);
    f3->addRow(QString(), m_zweck2);
    m_seiten->addTab(s3, QStringLiteral("Überweisung"));

    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 182);
    auto* l = new QVBoxLayout(this);
    l->addLayout(leiste.layout);
    l->addWidget(m_seiten);
    // The dialog follows its size hint, so it adapts when fields are hidden or shown, and the user
    // cannot resize it.
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(leiste.ok, &QPushButton::clicked, this, [this] { Fensterteile::ausfuehren(this, [this] { OKBtnClick(); }); });
    connect(leiste.abbruch, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires on a choice by the user and not on setCurrentIndex. Bearbeiten can therefore
    // fill the list without HausCBoxChange clearing the account and recipient.
    connect(m_haus, &QComboBox::activated, this, [this] { HausCBoxChange(); });
    connect(hausSuche, &QPushButton::clicked, this, [this] {
        if (TVars::HausComboSelect(m_haus))
            HausCBoxChange();
    });
    connect(m_kontoWahl, &QPushButton::clicked, this, [this] { KontoWahlClick(); });
    connect(m_liefWahl, &QPushButton::clicked, this, [this] { LiefWahlClick(); });
    // clicked is used instead of toggled because SplitSchalten sets both boxes itself and would
    // otherwise call itself again.
    connect(m_splitNoSplit, &QCheckBox::clicked, this, [this](bool on) { SplitSchalten(on); });
    connect(m_splitSplit, &QCheckBox::clicked, this, [this](bool on) { SplitSchalten(on); });
    connect(m_splitAdd, &QPushButton::clicked, this, [this] { SplitAddClick(); });
    connect(m_splitEdit, &QPushButton::clicked, this, [this] { SplitEditClick(); });
    connect(m_splits, &QTableWidget::cellDoubleClicked, this, [this] { SplitEditClick(); });
    connect(m_splitDel, &QPushButton::clicked, this, [this] { SplitDelClick(); });
    connect(m_generieren, &QPushButton::clicked, this, [this] { GenerierenClick(); });
    connect(m_genAendern, &QPushButton::clicked, this, [this] { GenAendernClick(); });
    connect(m_serienGrid, &QTableWidget::cellDoubleClicked, this, [this] { GenAendernClick(); });
    connect(m_genLoeschen, &QPushButton::clicked, this, [this] { GenLoeschenClick(); });
    connect(m_35a, &QPushButton::clicked, this, [this] { BitBtn35aClick(); });
    connect(m_empfBearbeiten, &QPushButton::clicked, this, [this] { EmpfBearbeitenClick(); });
    connect(m_text->lineEdit(), &QLineEdit::editingFinished, this, [this] { BTextExit(); });
    // Leaving the amount or changing the date means the single payment date.
    connect(m_betrag, &QLineEdit::editingFinished, this, [this] { m_ein->setChecked(true); });
    // The two radio buttons share a parent and exclude each other, so checking this one also
    // leaves the series. A setDate that changes the date triggers it too, which fits Bearbeiten,
    // as that starts with the single date.
    connect(m_datum, &QDateEdit::dateChanged, this, [this] { m_ein->setChecked(true); });
}

// Slots 1 to 8 hold fractions and are shown as percentages, so 0.19 becomes 19 with two decimals.
// Entry i of the list belongs to slot i + 1. Without Vars the list still has eight entries, all
// zero.
QStringList TZTEditDlg::mwstListe() const
{
    QStringList l;
    for (int i = 1; i <= 8; ++i)
        l << prozent(Vars ? Vars->MwStSatz[i] * 100.0 : 0.0);
    return l;
}

// Expects the rate in percent, not as a fraction: 19.0 finds the entry made from 0.19. The
// tolerance absorbs rounding from the trip through text. The first match wins when two slots hold
// the same rate, and -1 means that no entry fits.
int TZTEditDlg::mwstIndex(double satz) const
{
    for (int i = 0; i < m_mwst->count(); ++i)
        if (std::fabs(zahl(m_mwst->itemText(i)) - satz) < 0.001)
            return i;
    return -1;
}

// Sorting works on a copy, so the order of the shared list in Vars is not changed.
QStringList TZTEditDlg::standardTexte() const
{
    QStringList l = Vars ? Vars->ABuTexteListe : QStringList();
    l.sort();
    return l;
}

// Has to run after each change of Haus. The kind of house goes along to the account selection and
// the §35a dialog, and the name serves as account holder when a reserve account is picked.
void TZTEditDlg::hausLaden()
{
    const QVariant art = m_db.scalar(QStringLiteral("select BSONST from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), Haus}});
    m_hausArt = art.toInt();
    const QVariant name = m_db.scalar(QStringLiteral("select OBEZ from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), Haus}});
    m_hausName = name.toString().trimmed() + QStringLiteral(" Rücklagen");
}

// Each entry keeps its bank number as item data, which eingabe reads later. A number that is not
// in the list, such as -1 for a new date, selects the first entry. With an empty list nothing is
// selected, the item data is invalid and eingabe stores -1.
void TZTEditDlg::banken(int gewaehlt)
{
    TDM_2::EntryList l;
    int sel = gewaehlt;
    m_dm2.FillBankList(l, Haus, nullptr, sel, false, 0);
    m_bank->clear();
    int index = 0;
    for (const ListEntry& e : l) {
        if (e.Key == gewaehlt)
            index = m_bank->count();
        m_bank->addItem(e.Text, e.Key);
    }
    m_bank->setCurrentIndex(m_bank->count() ? index : -1);
}

// A change of kind drops the recipient, because a supplier number means nothing as a reserve
// account and the other way round. Callers that need the reset although the kind stays the same
// set m_art to -1 first.
void TZTEditDlg::artSetzen(int art)
{
    if (art != m_art) {
        m_lief = -1;
        m_rlaknr = -1;
        m_liefLabel->setText(art == 4 ? kKeinKonto : kKeinLieferant);
        // This runs while m_art still has the old kind. That does no harm, since both numbers are
        // -1 by now and the call only resets the fields.
        bankdatenLaden();
    }
    m_art = art;
    m_splitNoSplit->setVisible(art == 2);
    m_fuerLabel->setText(art == 4 ? QStringLiteral("Rücklagen:") : QStringLiteral("Lieferant:"));
    m_35a->setEnabled(art == 2);
}

// The number comes from m_rlaknr for a reserve account and from m_lief otherwise, so m_art and
// these two must be set before the call. With -1 nothing is loaded and the fields get the contents
// of a fresh Personenbank, which removes the data of the previous recipient.
void TZTEditDlg::bankdatenLaden()
{
    Personenbank b;
    const int nummer = m_art == 4 ? m_rlaknr : m_lief;
    if (nummer != -1)
        LoadPersonBank(m_db, m_art == 4 ? 4 : 2, Haus, nummer, b);
    m_empf->setText(b.inhaber);
    m_empfKonto->setText(b.konto);
    m_empfBlz->setText(b.blz);
    m_empfBank->setText(b.bank);
    m_empfIban->setText(b.iban);
    m_empfBic->setText(b.bic);
}

// TerminNr -1 means a new date, any other value the stored one. The lists are filled before the
// values, because mwstIndex searches the filled VAT list and clearing a list would drop a text
// already set. The result is true only when the dialog was accepted, and false without showing it
// when the stored date may not be edited.
bool TZTEditDlg::Bearbeiten()
{
    m_neu = TerminNr == -1;
    m_mwst->clear();
    m_mwst->addItems(mwstListe());
    m_text->clear();
    m_text->addItems(standardTexte());
    m_zweck1->clear();
    m_zweck1->addItems(standardTexte());
    m_zweck2->clear();
    m_zweck2->addItems(standardTexte());
    TDM_2::EntryList haeuser;
    int haus = Haus;
    const int index = m_dm2.FillHausList(haeuser, haus, -1);
    m_haus->clear();
    for (const ListEntry& e : haeuser)
        m_haus->addItem(e.Text, e.Key);
    m_haus->setCurrentIndex(std::max(index, 0));
    // A house given by the caller stays as it is. Only with 0 does the dialog take over the number
    // that went through FillHausList, and this must happen before hausLaden and banken use it.
    if (Haus == 0)
        Haus = haus;
    hausLaden();
    m_art = 2;
    // The §35a shares are loaded on demand by BitBtn35aClick. Resetting flag and value here keeps
    // the shares of the previous run out of this one, as the dialog object is reused.
    m_anteileGeladen = false;
    m_anteile.reset();
    m_splits->setRowCount(0);
    m_serienGrid->setRowCount(0);
    // A series can only be generated for a new date; a stored one is always edited as a single
    // date.
    for (QWidget* w : std::initializer_list<QWidget*>{m_serie, m_serienGrid, m_generieren, m_genAendern, m_genLoeschen})
        w->setVisible(m_neu);
    m_ein->setChecked(true);

    Zahlungstermin z;
    if (m_neu) {
        setWindowTitle(QStringLiteral("Neuer Zahlungstermin"));
        m_mwst->setCurrentIndex(0);
        banken(-1);
        m_konto = -1;
        m_lief = -1;
        m_rlaknr = -1;
        m_rlpos = -1;
        m_kontoLabel->setText(kKeinKonto);
        m_liefLabel->setText(kKeinLieferant);
        m_datum->setDate(QDate::currentDate());
        m_betrag->setValue(0);
        // A single creditor of the firm is the recipient at once.
        Query q(m_db, QStringLiteral("select count(KNR), sum(KNR) from KONTEN where KKLASSE=71"));
        q.exec();
        // With exactly one row the sum of KNR is that KNR, so one query yields both the count and
        // the number. With two or more rows the sum is no valid number, hence the test for 1
        // before it is read.
        if (q.next() && q.value(0).toInt() == 1) {
            m_lief = q.value(1).toInt();
            const QVariant name = m_db.scalar(QStringLiteral("select first 1 KBEZ from KONTEN where KNR=:K and KKLASSE=71"),
                                              {{QStringLiteral("K"), m_lief}});
            m_liefLabel->setText(TVars::KNRToStr(m_lief) + u' ' + name.toString().trimmed());
        }
        m_ueb->setChecked(false);
        m_zweck1->setCurrentText({});
        m_zweck2->setCurrentText({});
        m_text->setCurrentText({});
    } else {
        setWindowTitle(QStringLiteral("Zahlungstermin bearbeiten"));
        z = Zahlungstermine::lesen(m_db, TerminNr);
        // A date that was not found and one whose erzeugt is already set end alike: the message
        // appears and the dialog is not opened.
        if (z.ztnr == -1 || z.erzeugt.isValid()) {
            MsgDlg(Vars ? Vars->MsgDatensatzGesperrt : kMsgDatensatzGesperrt, MsgKind::Error);
            return false;
        }
        m_lief = z.liefnr;
        // Every stored kind other than 4 is handled as a supplier payment, and eingabe writes it
        // back as 2.
        m_art = z.uart == 4 ? 4 : 2;
        m_rlaknr = m_art == 4 ? z.rlaknr : -1;
        m_konto = z.konto;
        m_kontoLabel->setText(z.kontoStr.isEmpty() ? kKeinKonto : z.kontoStr);
        m_liefLabel->setText(z.gkontoStr.isEmpty() ? (m_art == 4 ? kKeinKonto : kKeinLieferant) : z.gkontoStr);
        m_text->setCurrentText(z.text);
        m_betrag->setValue(z.betrag);
        m_datum->setDate(z.faellig);
        m_ueb->setChecked(z.sollUeb);
        m_zweck1->setCurrentText(z.vzweck1);
        m_zweck2->setCurrentText(z.vzweck2);
        // A stored rate that no longer matches any slot falls back to the first entry, and saving
        // then stores that entry's rate.
        const int i = mwstIndex(z.mwst);
        m_mwst->setCurrentIndex(i < 0 ? 0 : i);
        banken(z.gkonto);
        m_rlpos = -1;
        if (m_art == 4) {
            const QVariant p = m_db.scalar(QStringLiteral("select RLPOS from KONTEN where ONR=:ONR and KNR=:KNR"),
                                           {{QStringLiteral("ONR"), z.haus}, {QStringLiteral("KNR"), z.konto}});
            m_rlpos = p.isNull() ? -1 : p.toInt();
        }
        // A split payment is stored as a group of dates sharing one splitnr, each with its own
        // house, account and amount. The total is rebuilt from the rows: parts of 300 and 200 give
        // 500 in the amount field, replacing the single amount set above.
        if (z.splitnr != -1) {
            for (const Zahlungstermin& t : Zahlungstermine::gruppe(m_db, z.splitnr))
                splitHinzufuegen({t.haus, t.konto, t.kontoStr, t.text, t.mwst, t.betrag});
            double summe = 0;
            for (int r = 0; r < m_splits->rowCount(); ++r)
                summe += splitZeile(r).betrag;
            m_betrag->setValue(summe);
        }
    }
    m_betrag->ShowValue();
    const bool split = z.splitnr != -1;
    m_splitSeiten->setCurrentIndex(split ? 1 : 0);
    m_splitNoSplit->setChecked(false);
    m_splitSplit->setChecked(true);
    m_textLabel->setVisible(!split);
    m_text->setVisible(!split);
    m_mwstLabel->setVisible(!split);
    m_mwst->setVisible(!split);
    const int art = m_art;
    m_art = -1; // shows the controls of the kind without clearing the recipient
    // artSetzen sees the -1 as a change of kind and clears both numbers and the label. They are
    // set aside here and written back after the call. bankdatenLaden then has to run again,
    // because its run inside artSetzen found no recipient.
    const int lief = m_lief, rla = m_rlaknr;
    const QString liefText = m_liefLabel->text();
    artSetzen(art);
    m_lief = lief;
    m_rlaknr = rla;
    m_liefLabel->setText(liefText);
    bankdatenLaden();
    m_seiten->setCurrentIndex(0);
    return exec() == QDialog::Accepted;
}

// Takes over an account together with what depends on it: the suggested texts, the VAT rate and
// the kind of recipient. A reserve position of 0 or more makes it a reserve payment, so 0 is a
// valid position and -1 means none. The recipient survives when the kind does not change.
void TZTEditDlg::kontoSetzen(int knr, const QString& text, int rlpos, const QStringList& buchungstexte, double ustVor)
{
    m_konto = knr;
    m_rlpos = rlpos;
    m_kontoLabel->setText(text);
    // Clearing the list also empties its edit field, so the text typed so far is saved and put
    // back. The account's own booking texts come before the general ones.
    const QString vorher = m_text->currentText();
    m_text->clear();
    QStringList texte;
    for (const QString& t : buchungstexte)
        if (!t.trimmed().isEmpty())
            texte << t.trimmed();
    m_text->addItems(texte + standardTexte());
    m_text->setCurrentText(vorher);
    // The account's input VAT, else the third slot.
    const int i = mwstIndex(ustVor);
    // The third slot has index 2. The minimum guards shorter lists; an empty one gives -1, that is
    // no selection.
    m_mwst->setCurrentIndex(i >= 0 ? i : std::min(2, m_mwst->count() - 1));
    artSetzen(rlpos >= 0 ? 4 : 2);
}

void TZTEditDlg::KontoWahlClick()
{
    // The map carries data both ways: it passes the preselection in, and the chosen account is
    // read from the same map afterwards. When the window is left without a choice, nothing here
    // changes. A missing RLPos reads as -1 and so as an ordinary account.
    QVariantMap f{{QStringLiteral("Auswahlart"), 1},
                  {QStringLiteral("AktONR"), Haus},
                  {QStringLiteral("AktKNR"), m_konto},
                  {QStringLiteral("ObjektFest"), true},
                  {QStringLiteral("Seite"), m_hausArt}};
    if (!WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Konto auswählen")))
        return;
    kontoSetzen(f.value(QStringLiteral("AktKNR")).toInt(), f.value(QStringLiteral("KontoText")).toString(),
                f.value(QStringLiteral("RLPos"), -1).toInt(), f.value(QStringLiteral("Buchungstexte")).toStringList(),
                f.value(QStringLiteral("UstVor")).toDouble());
}

// For a reserve account the number goes into both m_lief and m_rlaknr, because eingabe passes on
// both and treats m_lief -1 as no recipient. A negative position keeps the one that came with the
// account.
void TZTEditDlg::empfaengerSetzen(int knr, const QString& text, int rlpos)
{
    m_lief = knr;
    if (m_art == 4) {
        m_rlaknr = knr;
        if (rlpos >= 0)
            m_rlpos = rlpos;
    }
    m_liefLabel->setText(text);
    bankdatenLaden();
}

void TZTEditDlg::LiefWahlClick()
{
    // With this setting the selection may also show the remaining suppliers. Only then, and only
    // once an account is chosen, can the assignment below take place.
    const bool nurObjekt = Vars && Vars->NurObjektLieferanten;
    QVariantMap f{{QStringLiteral("Auswahlart"), m_art == 4 ? 22 : 14},
                  {QStringLiteral("AktONR"), Haus},
                  {QStringLiteral("AktKNR"), m_lief},
                  {QStringLiteral("AlleLieferantenSichtbar"), nurObjekt && m_art == 2},
                  {QStringLiteral("Seite"), m_hausArt}};
    if (!WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Empfänger auswählen")))
        return;
    empfaengerSetzen(f.value(QStringLiteral("AktKNR")).toInt(), f.value(QStringLiteral("KontoText")).toString(),
                     f.value(QStringLiteral("RLPos"), -1).toInt());
    // A supplier chosen from all suppliers is assigned to the house and account.
    if (nurObjekt && m_art == 2 && f.value(QStringLiteral("AlleLieferanten")).toBool() && m_konto != -1)
        Fensterteile::ausfuehren(this, [this] { Zahlungstermine::lieferantZuordnen(m_db, m_lief, Haus, m_konto); });
}

// Haus has to be set first, since hausLaden and banken read it. Account and recipient are dropped.
// Split rows already entered stay, as each row carries its own house number.
void TZTEditDlg::HausCBoxChange()
{
    Haus = m_haus->currentData().toInt();
    hausLaden();
    banken(-1);
    m_konto = -1;
    m_rlpos = -1;
    m_kontoLabel->setText(kKeinKonto);
    // Without the -1 a dialog that already stands on suppliers would see no change of kind and
    // keep the old recipient.
    m_art = -1;
    artSetzen(2);
}

// Each page has its own box, and the two act as switches: the one on the unsplit page always
// returns to unchecked, the one on the split page to checked, so each page shows its own state.
// Switching back does not delete the split rows; eingabe ignores them while the unsplit page is in
// front, and they reappear on the next switch.
void TZTEditDlg::SplitSchalten(bool split)
{
    if (split && !gesamtPruefen()) {
        m_splitNoSplit->setChecked(false);
        return;
    }
    m_splitSeiten->setCurrentIndex(split ? 1 : 0);
    m_splitNoSplit->setChecked(false);
    m_splitSplit->setChecked(true);
    m_textLabel->setVisible(!split);
    m_text->setVisible(!split);
    m_mwstLabel->setVisible(!split);
    m_mwst->setVisible(!split);
}

// For a series the first row stands for the total of each date, which is why gesamtPruefen demands
// equal amounts before splitting. An empty series gives 0. For a single date the edit is parsed
// first, so that text still being typed counts too.
double TZTEditDlg::gesamt() const
{
    if (m_serie->isChecked())
        return m_serienGrid->rowCount() ? zahl(m_serienGrid->item(0, 1)->text()) : 0.0;
    const_cast<TNumberEdit*>(m_betrag)->ParseText();
    return m_betrag->Value();
}

// A split needs a total that holds for every date. A missing total leads the user to the page
// where it is entered. In a series each row is compared with the first: 100, 100 and 120 are
// refused at the third row. The tolerance lies below one cent.
bool TZTEditDlg::gesamtPruefen()
{
    const bool serie = m_serie->isChecked();
    if ((!serie && gesamt() == 0.0) || (serie && m_serienGrid->rowCount() == 0)) {
        m_seiten->setCurrentIndex(1);
        MsgDlg(QStringLiteral("Geben Sie bitte zuerst den Gesamtbetrag ein, der gesplittet werden soll."), MsgKind::Information);
        return false;
    }
    if (serie)
        for (int r = 1; r < m_serienGrid->rowCount(); ++r)
            if (std::fabs(zahl(m_serienGrid->item(r, 1)->text()) - gesamt()) > 0.001) {
                MsgDlg(QStringLiteral("Der Gesamtbetrag kann nicht gesplittet werden. Die Eingabe von Splits kann nur für regelmäßige "
                                      "Zahlungen mit gleichen Beträgen generiert werden. Bitte regelmäßige Beträge ändern bzw. für "
                                      "unterschiedliche Beträge separate Zahlungstermine generieren."),
                       MsgKind::Information);
                return false;
            }
    return true;
}

// The column order must match splitZeile, which reads the cells back. The house is padded to three
// digits, so 7 appears as 007. On an existing row, setItem replaces and deletes the old items.
void TZTEditDlg::splitZeileSetzen(int row, const Splitposten& s)
{
    const QStringList werte{QStringLiteral("%1").arg(s.haus, 3, 10, QLatin1Char('0')), QString::number(s.konto), s.kontoStr, s.text,
                            prozent(s.mwst) + u'%', betrag(s.betrag)};
    for (int c = 0; c < werte.size(); ++c) {
        auto* item = new QTableWidgetItem(werte[c]);
        if (c >= 4)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_splits->setItem(row, c, item);
    }
}

// Turns the formatted cells back into values: 007 becomes 7 again, and the percent sign is removed
// before the rate is parsed. All six cells must exist, because item returns null for an empty one.
// Amounts come back with the two decimals shown.
Splitposten TZTEditDlg::splitZeile(int row) const
{
    Splitposten s;
    s.haus = m_splits->item(row, 0)->text().toInt();
    s.konto = m_splits->item(row, 1)->text().toInt();
    s.kontoStr = m_splits->item(row, 2)->text();
    s.text = m_splits->item(row, 3)->text();
    s.mwst = zahl(QString(m_splits->item(row, 4)->text()).remove(u'%'));
    s.betrag = zahl(m_splits->item(row, 5)->text());
    return s;
}

void TZTEditDlg::splitHinzufuegen(const Splitposten& s)
{
    const int row = m_splits->rowCount();
    m_splits->insertRow(row);
    splitZeileSetzen(row, s);
}

// No sum is worked out here; the call only enables changing and deleting while there are rows.
void TZTEditDlg::splitSumme()
{
    m_splitEdit->setEnabled(m_splits->rowCount() > 0);
    m_splitDel->setEnabled(m_splits->rowCount() > 0);
}

bool TZTEditDlg::splitBearbeiten(bool neu, int row)
{
    if (!gesamtPruefen())
        return false;
    double summe = 0;
    for (int r = 0; r < m_splits->rowCount(); ++r)
        summe += splitZeile(r).betrag;
    // The structure passes the defaults to the split dialog and brings the result back. The table
    // is written only after the dialog was confirmed.
    Splitzeile z;
    z.Neu = neu;
    z.Gesamt = gesamt();
    z.MwstListe = mwstListe();
    z.Texte = QStringList{m_text->currentText()} + standardTexte();
    z.Auswahlart = 1;
    z.BankNr = m_bank->currentData().isValid() ? m_bank->currentData().toInt() : -1;
    z.HausEintrag = Haus;
    z.Haus = Haus;
    z.MwstText = m_mwst->currentText();
    if (neu) {
        z.Bisher = summe;
        // The rest still to be distributed is offered for a new row: with a total of 500 and rows
        // of 300 so far, 200 remain.
        z.Verbleiben = z.Gesamt - summe;
    } else {
        const Splitposten s = splitZeile(row);
        z.Haus = s.haus;
        z.KontoText = QString::number(s.konto);
        // The account text is number, blank, name, so everything after the first blank is the
        // name. The text is put together the same way after the dialog; a different separator
        // would break this step at the next change.
        z.Name = s.kontoStr.section(u' ', 1);
        z.Text = s.text;
        z.MwstText = prozent(s.mwst);
        z.Betrag = s.betrag;
        z.Bisher = summe;
        z.Verbleiben = z.Gesamt - summe;
    }
    if (!m_splitDlg->splitzeileBearbeiten(z))
        return false;
    Splitposten s;
    // The first three characters of the chosen house entry are read as its number. Without an
    // entry the house passed in remains.
    s.haus = z.HausItem.isEmpty() ? z.Haus : z.HausItem.left(3).toInt();
    s.konto = TVars::KNRStrToDigits(z.KontoText).toInt();
    s.kontoStr = z.KontoText + u' ' + z.Name;
    s.text = z.Text;
    s.mwst = zahl(z.MwstText);
    s.betrag = z.Betrag;
    if (neu)
        splitHinzufuegen(s);
    else
        splitZeileSetzen(row, s);
    splitSumme();
    return true;
}

void TZTEditDlg::SplitAddClick()
{
    // Eight rows are the limit; a further click does nothing and shows no message.
    if (m_splits->rowCount() >= 8)
        return;
    splitBearbeiten(true, -1);
}

void TZTEditDlg::SplitEditClick()
{
    if (m_splits->rowCount() == 0) {
        Fensterteile::listeLeer();
        return;
    }
    // currentRow is -1 when no row is selected, and the first row is used then. The same holds for
    // deleting and for the series table.
    splitBearbeiten(false, std::max(0, m_splits->currentRow()));
}

void TZTEditDlg::SplitDelClick()
{
    if (m_splits->rowCount() == 0) {
        Fensterteile::listeLeer();
        return;
    }
    m_splits->removeRow(std::max(0, m_splits->currentRow()));
    splitSumme();
}

// Replaces the whole series; there is no merging with rows generated earlier.
void TZTEditDlg::serieSetzen(const QList<QPair<QDate, double>>& termine)
{
    m_serienGrid->setRowCount(0);
    for (const auto& t : termine) {
        const int row = m_serienGrid->rowCount();
        m_serienGrid->insertRow(row);
        m_serienGrid->setItem(row, 0, new QTableWidgetItem(t.first.toString(kDatum)));
        auto* b = new QTableWidgetItem(betrag(t.second));
        b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_serienGrid->setItem(row, 1, b);
    }
    // Qt does not let the checked button of an exclusive pair be unchecked directly. For an empty
    // series the other button therefore has to be checked, which releases this one.
    m_serie->setChecked(!termine.isEmpty());
    if (termine.isEmpty())
        m_ein->setChecked(true);
}

void TZTEditDlg::GenerierenClick()
{
    if (m_gen->exec() != QDialog::Accepted)
        return;
    serieSetzen(m_gen->termine());
}

// Changes one date of the series only. If the amounts differ afterwards, gesamtPruefen no longer
// allows a split.
void TZTEditDlg::GenAendernClick()
{
    if (m_serienGrid->rowCount() == 0) {
        Fensterteile::listeLeer();
        return;
    }
    const int row = std::max(0, m_serienGrid->currentRow());
    m_datBetr->Datum = QDate::fromString(m_serienGrid->item(row, 0)->text(), kDatum);
    m_datBetr->Betrag = zahl(m_serienGrid->item(row, 1)->text());
    if (m_datBetr->exec() != QDialog::Accepted)
        return;
    m_serienGrid->item(row, 0)->setText(m_datBetr->Datum.toString(kDatum));
    m_serienGrid->item(row, 1)->setText(betrag(m_datBetr->Betrag));
    m_serie->setChecked(true);
}

void TZTEditDlg::GenLoeschenClick()
{
    if (m_serienGrid->rowCount() == 0) {
        Fensterteile::listeLeer();
        return;
    }
    m_serienGrid->removeRow(std::max(0, m_serienGrid->currentRow()));
    // An empty series cannot stay chosen, as gesamt would then be 0, so the dialog returns to the
    // single date.
    if (m_serienGrid->rowCount() == 0)
        m_ein->setChecked(true);
}

// The shares are entered for one account, which must be apportionable. The checks run in order: an
// account or split row has to exist, then the account must qualify, and for a new date an amount
// is needed before the shares are opened for the first time.
void TZTEditDlg::BitBtn35aClick()
{
    const bool split = m_splitSeiten->currentIndex() == 1;
    int haus = Haus, konto = m_konto;
    if (!split && m_konto == -1) {
        MsgDlg(QStringLiteral("Bitte zuerst ein Konto im Register \"Zahlungstermin für...\" auswählen."), MsgKind::Information);
        return;
    }
    if (split) {
        if (m_splits->rowCount() == 0) {
            MsgDlg(QStringLiteral("Bitte zuerst eine Splitbuchung eingeben."), MsgKind::Information);
            return;
        }
        // In a split the first row alone decides: its account is checked, and its account and text
        // appear in the share dialog, while the amount shown is the total.
        haus = splitZeile(0).haus;
        konto = splitZeile(0).konto;
    }
    // Uses the shared data module when it exists, otherwise a temporary one for this single query.
    const bool umlage = U1_DM ? U1_DM->IstUmlageKonto(haus, konto) : TU1_DM(m_db).IstUmlageKonto(haus, konto);
    if (!umlage) {
        MsgDlg(HDBuch::nurUmlagefaehigMeldung(), MsgKind::Information);
        return;
    }
    const bool serie = m_serie->isChecked();
    // Stored shares are read once per run of Bearbeiten. On later clicks the share dialog keeps
    // its contents, so shares already entered are not overwritten by those in the database.
    if (!m_anteileGeladen) {
        if (m_neu && ((!serie && gesamt() == 0.0) || (serie && m_serienGrid->rowCount() == 0))) {
            MsgDlg(QStringLiteral("Bitte zuerst einen Betrag eingeben."), MsgKind::Information);
            return;
        }
        m_hd->betraegeLeeren();
        if (!m_neu) {
            HDAnteile a = Zahlungstermine::anteile(m_db, TerminNr);
            m_hd->setAnteile(a);
        }
        m_anteileGeladen = true;
    }
    const QString datum = serie ? m_serienGrid->item(0, 0)->text() : m_datum->date().toString(kDatum);
    const double b = gesamt();
    // House, account and amount are passed on at every click, because they may have changed since
    // the shares were loaded.
    m_hd->HausNr = haus;
    m_hd->KontoNr = konto;
    m_hd->HausArt = m_hausArt;
    m_hd->BuchBetrag = b;
    m_hd->setKopf(datum, split ? splitZeile(0).kontoStr : m_kontoLabel->text(), split ? splitZeile(0).text : m_text->currentText(),
                  formatFloat(QStringLiteral("#,##0.00 "), b) + (Vars ? Vars->Geldsymbol : QString()));
    // Only a confirmed dialog fills m_anteile. Until then it stays empty, and eingabe passes it on
    // in that state.
    if (m_hd->exec() == QDialog::Accepted)
        m_anteile = m_hd->anteile();
}

void TZTEditDlg::EmpfBearbeitenClick()
{
    if (m_art == 4) {
        if (m_rlpos < 0) {
            MsgDlg(QStringLiteral("Bitte wählen Sie zuerts im Register \"Zahlungstermin für...\" ein Rücklagenkonto aus."), MsgKind::Information);
            return;
        }
        QVariantMap f{{QStringLiteral("ONR"), Haus},
                      {QStringLiteral("RueckPos"), m_rlpos},
                      {QStringLiteral("AuswahlModus"), true},
                      {QStringLiteral("Caption"), QStringLiteral("Rücklagen Haus ") + m_haus->currentText()}};
        if (!WindowRegistry::instance().open(QStringLiteral("TRueckBKtoDlg"), f, QStringLiteral("Rücklagen")))
            return;
        // The reserve account's data is taken straight from the returned map, without another
        // query. Number and recipient are set together, as in empfaengerSetzen, and the account
        // holder is the name built by hausLaden.
        m_rlaknr = f.value(QStringLiteral("KNR")).toInt();
        m_lief = m_rlaknr;
        m_empf->setText(m_hausName);
        m_empfBank->setText(f.value(QStringLiteral("BANK")).toString());
        m_empfKonto->setText(f.value(QStringLiteral("KONTO")).toString());
        m_empfBlz->setText(f.value(QStringLiteral("BLZ")).toString());
        m_empfBic->setText(f.value(QStringLiteral("BIC")).toString());
        m_empfIban->setText(f.value(QStringLiteral("IBAN")).toString());
        return;
    }
    if (m_lief == -1) {
        MsgDlg(QStringLiteral("Bitte wählen Sie zuerts im Register \"Zahlungstermin für...\" einen Lieferanten aus."), MsgKind::Information);
        return;
    }
    // m_lief is the supplier's account number, while the supplier editor expects the KNR of the
    // LIEFERAN row, so it is looked up first. Bank data is reloaded afterwards because it may have
    // been changed there.
    const QVariant kontakt = m_db.scalar(QStringLiteral("select KNR from LIEFERAN where LIEFKNR=:KNR"), {{QStringLiteral("KNR"), m_lief}});
    QVariantMap f{{QStringLiteral("KNR"), kontakt}, {QStringLiteral("Seite"), QStringLiteral("Bank")}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefEdDlg"), f, QStringLiteral("Lieferant bearbeiten")))
        return;
    bankdatenLaden();
}

// Suggests the booking text as first purpose line, cut to the 27 characters the form allows: of a
// text with 35 characters the first 27 are taken. A purpose already present is never overwritten.
void TZTEditDlg::BTextExit()
{
    if (m_zweck1->currentText().trimmed().isEmpty())
        m_zweck1->setCurrentText(m_text->currentText().left(27));
}

// A name is needed in any case. With SEPAFormat the IBAN is enough and a missing BIC is accepted;
// otherwise both account number and bank code must be there. The fields shown are tested, so they
// must be up to date.
bool TZTEditDlg::empfaengerVollstaendig() const
{
    if (m_empf->text().trimmed().isEmpty())
        return false;
    if (SEPAFormat)
        return !m_empfIban->text().trimmed().isEmpty();
    return !m_empfKonto->text().trimmed().isEmpty() && !m_empfBlz->text().trimmed().isEmpty();
}

// Takes a snapshot of all pages without checking anything. The single values are filled in even
// for a split or a series; the flags split and serie tell which of them count. A series is
// possible only for a new date.
Zahlungstermine::Eingabe TZTEditDlg::eingabe() const
{
    Zahlungstermine::Eingabe e;
    e.terminNr = TerminNr;
    e.split = m_splitSeiten->currentIndex() == 1;
    e.serie = m_neu && m_serie->isChecked();
    Zahlungstermin& z = e.werte;
    z.haus = Haus;
    z.konto = m_konto;
    z.kontoStr = m_konto == -1 ? QString() : m_kontoLabel->text();
    z.text = m_text->currentText().trimmed();
    const_cast<TNumberEdit*>(m_betrag)->ParseText();
    z.betrag = m_betrag->Value();
    z.faellig = m_datum->date();
    // The test for valid data matters: an empty bank list would otherwise give 0 from toInt
    // instead of -1 for no bank.
    z.gkonto = m_bank->currentData().isValid() ? m_bank->currentData().toInt() : -1;
    z.gkontoStr = m_lief == -1 ? QString() : m_liefLabel->text();
    z.liefnr = m_lief;
    z.sollUeb = m_ueb->isChecked();
    z.vzweck1 = m_zweck1->currentText().trimmed();
    z.vzweck2 = m_zweck2->currentText().trimmed();
    z.mwst = zahl(m_mwst->currentText());
    z.uart = m_art == 4 ? 4 : 2;
    z.rlaknr = m_rlaknr;
    if (e.serie)
        for (int r = 0; r < m_serienGrid->rowCount(); ++r)
            e.serienTermine << qMakePair(QDate::fromString(m_serienGrid->item(r, 0)->text(), kDatum), zahl(m_serienGrid->item(r, 1)->text()));
    if (e.split)
        for (int r = 0; r < m_splits->rowCount(); ++r)
            e.splits << splitZeile(r);
    e.anteile = m_anteile;
    return e;
}

// Parsing and showing the amount first makes the field display the value that is checked and
// saved. Nothing is written until the check has passed and the question about the transfer is
// settled.
void TZTEditDlg::OKBtnClick()
{
    m_betrag->ParseText();
    m_betrag->ShowValue();
    const Zahlungstermine::Eingabe e = eingabe();
    const Zahlungstermine::Pruefung p = Zahlungstermine::pruefen(e, m_fuerLabel->text(), empfaengerVollstaendig());
    if (!p.ok()) {
        // The check counts pages from 1, the tab widget from 0: page 3, the transfer, is index 2.
        m_seiten->setCurrentIndex(p.seite - 1);
        MsgDlg(p.text, MsgKind::Information);
        return;
    }
    // Yes only marks the box and stops, so that the transfer data can be looked over; the next
    // click finds the box checked and saves. No saves at once without a transfer. The values
    // collected above stay correct, because the box changes only on the path that returns.
    if (!m_ueb->isChecked()) {
        if (MsgDlg(QStringLiteral("Möchten Sie bei Fälligkeit des Zahlungstermins eine Überweisung erzeugen?"), MsgKind::Confirmation,
                   MsgButton::Yes | MsgButton::No)
            == mrYes) {
            m_ueb->setChecked(true);
            MsgDlg(QStringLiteral("\"Bei Fälligkeit Überweisung erzeugen\" wurde markiert. Bitte Daten der Überweisung überprüfen "
                                  "(Register Überweisung) und erneut speichern."),
                   MsgKind::Information);
            return;
        }
    }
    // accept follows only when speichern has returned, so Bearbeiten reports true just for a
    // completed save.
    m_gespeichert = Zahlungstermine::speichern(m_db, e);
    accept();
}

}
