// The controls of the booking dialog and their layout.
#include "accounting/ui/LetzteBuchungenModell.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/WindowRegistry.h"
#include "core/Messages.h"
#include "core/ui/TNumberEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace domv {

namespace {

// Sets the object name and hands back the same pointer with its concrete type, so a widget can be
// created, named and stored in a member in one expression. The pointer is used unchecked; the
// callers here pass the result of new. The object name is more than decoration: two loops below
// pick their click handler by it, and several labels and edits can be reached through it alone.
template <class T>
T* benannt(T* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// Names the label just when a name is given. Fixed captions are left without an object name, while
// labels whose text changes at run time get one. Passing {} as the text makes an empty label to be
// filled later.
QLabel* label(QWidget* parent, const QString& text, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// The caption goes through Qt's mnemonic handling: an ampersand marks the Alt key of the button,
// so "&Buchen" reacts to Alt+B. A literal ampersand would have to be doubled.
QPushButton* knopf(QWidget* parent, const QString& caption, const QString& name)
{
    return benannt(new QPushButton(caption, parent), name);
}

// A bare QWidget used as a container. Fields that belong together are made its children, so one
// setVisible or setEnabled call on the panel reaches the whole group, and radio buttons inside it
// form a group of their own.
QWidget* panel(QWidget* parent, const QString& name)
{
    return benannt(new QWidget(parent), name);
}

// A number edit for whole numbers ("0;-0").
TNumberEdit* zahlfeld(QWidget* parent, const QString& name, int breite)
{
    // The entry type and the display format are set here for the document number, the statement
    // number and the sheet number alike. The amount field does not come from this helper, because
    // it is not limited to whole numbers.
    auto* e = benannt(new TNumberEdit(parent), name);
    e->setEntryRequired(TNumberEditType::longintvalue);
    e->setDisplayFormat(QStringLiteral("0;-0"));
    // breite is a fixed width in pixels, so the layout neither stretches nor squeezes the field.
    e->setFixedWidth(breite);
    return e;
}

// The up-down button of a number field.
QWidget* aufAb(QWidget* parent, const QString& name, QToolButton*& auf, QToolButton*& ab)
{
    // Builds the pair of arrows and returns the container to be placed beside the field. The two
    // buttons come back through the reference parameters, so a caller has to run this before it
    // connects them; until then its pointers are null. No click handler is attached here, since
    // the step differs per field.
    auto* w = panel(parent, name);
    // The height is the sum of the two buttons: 2 x 11 = 22, at the same width of 16. With no
    // margins and no spacing they fit exactly, so a change to one size needs the other changed
    // too.
    w->setFixedSize(16, 22);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The arrows take their names from the container: "BelegNrUpDown" yields "BelegNrUpDownAuf"
    // and "BelegNrUpDownAb".
    auf = benannt(new QToolButton(w), name + QStringLiteral("Auf"));
    auf->setArrowType(Qt::UpArrow);
    ab = benannt(new QToolButton(w), name + QStringLiteral("Ab"));
    ab->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {auf, ab}) {
        b->setFixedSize(16, 11);
        // Without focus the arrows stay out of the Tab chain, and a click leaves the cursor in the
        // field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        v->addWidget(b);
    }
    return w;
}

// The magnifier of the search buttons (three dots where the icon theme has none).
void lupe(QToolButton* b)
{
    // fromTheme yields a null icon when the current theme has no such entry, which is common on
    // platforms without a freedesktop icon theme. The test that follows relies on that, so that
    // the button is not left blank.
    b->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    if (b->icon().isNull())
        b->setText(QStringLiteral("..."));
}

// Common set-up of the read-only tables: whole rows, one at a time. The view does not take
// ownership of the model, so the caller has to give the model a parent that lives at least as long
// as the view; the callers here use the dialog.
QTableView* liste(QWidget* parent, const QString& name, QAbstractItemModel* modell)
{
    auto* t = benannt(new QTableView(parent), name);
    // setModel also creates the view's selection model. Connections to selectionModel() must
    // therefore be made after this call, and setting another model later would leave them attached
    // to the old selection model.
    t->setModel(modell);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Items of a QStandardItemModel are editable by default. Without this a double click on the
    // list of open items would open a cell editor as well as run the booking handler.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->verticalHeader()->setVisible(false);
    // The last visible column takes the spare width. Where the final column is hidden, as in the
    // open items grid, this is the column before it.
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

}

// Creates the whole widget tree from top to bottom: history, the two pages, the tab bar. The
// helper methods store the widgets in members and return the container, which is then put into a
// layout here. Nearly every member pointer used by the handlers gets its value during this call,
// so it has to run once before anything touches the controls.
void TBuchenDlg::buildUi()
{
    // Controls set while they are made call no handler.
    Z.Aktualisierung = true;
    // Giving the layout the dialog as parent installs it as the dialog's own layout. What is added
    // to it becomes a child of the dialog and is deleted with it.
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(3);
    main->addWidget(historieAufbauen());

    // The stack has to exist before the next two calls, because both page builders use m_notebook1
    // as the parent of their page.
    m_notebook1 = benannt(new QStackedWidget(this), QStringLiteral("Notebook1"));
    // The order of adding fixes the page index: booking entry is 0, the open items are 1. The
    // first page added becomes the current one.
    m_notebook1->addWidget(eingabeSeiteAufbauen());
    m_notebook1->addWidget(opSeiteAufbauen());
    // The stretch factor of 1 sends spare height to the pages; the history above and the tab bar
    // below have factor 0 and keep to the height they ask for.
    main->addWidget(m_notebook1, 1);

    m_tabSet = benannt(new QTabBar(this), QStringLiteral("TabSet1"));
    // RoundedSouth draws the tabs for a position below the pages, matching the place in the
    // layout.
    m_tabSet->setShape(QTabBar::RoundedSouth);
    m_tabSet->setFocusPolicy(Qt::NoFocus);
    main->addWidget(m_tabSet);

    m_popup = benannt(new QMenu(this), QStringLiteral("PopupMenu2"));
    // With this policy a right click makes Qt emit customContextMenuRequested and nothing more.
    // The popup menu does not open by itself; a slot has to show it.
    setContextMenuPolicy(Qt::CustomContextMenu);
    resize(998, 728);
    // The flag ends as false whatever it was before the call, it is not restored. Code that needs
    // it to stay set has to set it again after buildUi.
    Z.Aktualisierung = false;
}

// Builds the upper area as a stack of three pages, of which one is visible at a time. Their
// indices follow from the order of adding: 0 for "Aktbuch", 1 for "Banking", 2 for "Buch_edit". A
// page inserted in between would shift those after it.
QWidget* TBuchenDlg::historieAufbauen()
{
    m_panelHistory = panel(this, QStringLiteral("PanelHistory"));
    auto* v = new QVBoxLayout(m_panelHistory);
    v->setContentsMargins(0, 0, 0, 0);
    m_notebookHistory = benannt(new QStackedWidget(m_panelHistory), QStringLiteral("NotebookHistory"));
    v->addWidget(m_notebookHistory);

    // "Aktbuch": the last bookings.
    auto* aktbuch = panel(m_notebookHistory, QStringLiteral("Aktbuch"));
    auto* av = new QVBoxLayout(aktbuch);
    av->setContentsMargins(0, 0, 0, 0);
    // The dialog owns the model, since the view does not. It is kept in a member so that the list
    // can be refreshed without building the view again.
    m_historieModell = new LetzteBuchungenModell(this);
    m_historie = liste(aktbuch, QStringLiteral("Akt20Grid"), m_historieModell);
    m_historie->setMinimumHeight(150);
    av->addWidget(m_historie);
    m_notebookHistory->addWidget(aktbuch);

    // "Banking": the statement line being booked.
    auto* banking = panel(m_notebookHistory, QStringLiteral("Banking"));
    auto* bg = new QGridLayout(banking);
    // The value labels start empty and are stored in members, while the captions beside them are
    // created in place and never touched again.
    m_umsatzDatum = label(banking, {}, QStringLiteral("UmsatzDatumLabel"));
    m_umsatzBetrag = label(banking, {}, QStringLiteral("UmsatzBetragLabel"));
    m_umsatzSH = label(banking, {}, QStringLiteral("UmsatzSHLabel"));
    m_umsatzName = label(banking, {}, QStringLiteral("UmsatzNameLabel"));
    m_umsatzInfo = label(banking, {}, QStringLiteral("UmsatzInfoLabel"));
    m_umsatzZweck = label(banking, {}, QStringLiteral("UmsatzZweckLabel"));
    bg->addWidget(label(banking, QStringLiteral("Datum:")), 0, 0);
    bg->addWidget(m_umsatzDatum, 0, 1);
    bg->addWidget(label(banking, QStringLiteral("Betrag:")), 0, 2);
    bg->addWidget(m_umsatzBetrag, 0, 3);
    bg->addWidget(m_umsatzSH, 0, 4);
    bg->addWidget(label(banking, QStringLiteral("Name:")), 1, 0);
    // The name spans columns 1 to 4, so a long name can use the width that the rows above and
    // below divide between several labels.
    bg->addWidget(m_umsatzName, 1, 1, 1, 4);
    bg->addWidget(label(banking, QStringLiteral("Info:")), 2, 0);
    bg->addWidget(m_umsatzInfo, 2, 1, 1, 2);
    bg->addWidget(label(banking, QStringLiteral("Zweck:")), 2, 3);
    bg->addWidget(m_umsatzZweck, 2, 4);
    // Column 4 absorbs the spare width. It holds the purpose text in row 2, the entry that is
    // likely to need the room.
    bg->setColumnStretch(4, 1);
    m_notebookHistory->addWidget(banking);

    // "Buch_edit": the posting being changed.
    auto* edit = panel(m_notebookHistory, QStringLiteral("Buch_edit"));
    auto* ev = new QHBoxLayout(edit);
    ev->addWidget(label(edit, QStringLiteral("Buchung ändern")));
    m_buchEdLabel = label(edit, {}, QStringLiteral("BuchEdLabel"));
    ev->addWidget(m_buchEdLabel, 1);
    m_notebookHistory->addWidget(edit);
    return m_panelHistory;
}

// Builds the booking page in three bands: the house group on top, the entry fields beside the
// right-hand panel in the middle, the buttons at the bottom. Unless setTabOrder says otherwise,
// the Tab key follows the order in which widgets are created, so moving a creation line can change
// keyboard handling even if the layout stays the same.
QWidget* TBuchenDlg::eingabeSeiteAufbauen()
{
    auto* seite = panel(m_notebook1, QStringLiteral("SeiteBuchen"));
    auto* v = new QVBoxLayout(seite);
    v->setContentsMargins(2, 2, 2, 2);

    // The house group.
    m_hausGruppe = benannt(new QGroupBox(seite), QStringLiteral("GroupBoxHaus"));
    auto* hg = new QHBoxLayout(m_hausGruppe);
    hg->setContentsMargins(6, 4, 6, 4);
    m_haus = benannt(new QComboBox(m_hausGruppe), QStringLiteral("HausListCBox"));
    m_haus->setMinimumWidth(300);
    m_hausSuche = benannt(new QToolButton(m_hausGruppe), QStringLiteral("HausSpeedButton"));
    lupe(m_hausSuche);
    m_hausSuche->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    m_ansicht = benannt(new QComboBox(m_hausGruppe), QStringLiteral("BuchEinfDoppCBox"));
    // wide enough for "Doppelte Buchführung" also when the house box takes the room
    m_ansicht->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_vorlageLabel = label(m_hausGruppe, QStringLiteral("Vorlage:"), QStringLiteral("VorlageLabel"));
    m_vorlageWaehlen = knopf(m_hausGruppe, QStringLiteral("W&ählen"), QStringLiteral("VorlagenBitBtn"));
    m_vorlageHinzu = knopf(m_hausGruppe, QStringLiteral("Hi&nzuf."), QStringLiteral("HinzBitBtn"));
    m_vorlageHinzu->setToolTip(QStringLiteral("Diese Buchung als Vorlage hinzufügen"));
    // Radio buttons exclude each other among siblings of one parent. This panel therefore makes
    // the pair a group of its own, and lets both be hidden or shown in one step.
    m_richtungPanel = panel(m_hausGruppe, QStringLiteral("PanelEinAus"));
    auto* rp = new QHBoxLayout(m_richtungPanel);
    rp->setContentsMargins(0, 0, 0, 0);
    m_ausgabe = benannt(new QRadioButton(QStringLiteral("A&usgabe"), m_richtungPanel), QStringLiteral("AusgRButton"));
    m_einnahme = benannt(new QRadioButton(QStringLiteral("E&innahme"), m_richtungPanel), QStringLiteral("EinRButton"));
    // One of the two is checked from the start, so there is a defined direction before the user
    // has chosen: expense.
    m_ausgabe->setChecked(true);
    rp->addWidget(m_ausgabe);
    rp->addWidget(m_einnahme);
    hg->addWidget(label(m_hausGruppe, QStringLiteral("Haus:")));
    // The house box takes the spare width of the row; the other controls keep their natural size.
    hg->addWidget(m_haus, 1);
    hg->addWidget(m_hausSuche);
    hg->addSpacing(8);
    hg->addWidget(label(m_hausGruppe, QStringLiteral("Ansicht:")));
    hg->addWidget(m_ansicht);
    hg->addSpacing(8);
    hg->addWidget(m_vorlageLabel);
    hg->addWidget(m_vorlageWaehlen);
    hg->addWidget(m_vorlageHinzu);
    hg->addSpacing(8);
    hg->addWidget(m_richtungPanel);
    v->addWidget(m_hausGruppe);

    auto* mitte = new QHBoxLayout;
    // The middle band has no parent when it is created; addLayout hands it to the page. Its factor
    // of 1 lets it grow while the groups above and below stay as high as they need.
    v->addLayout(mitte, 1);

    // The entry fields.
    m_buchGruppe = benannt(new QGroupBox(QStringLiteral("Neue Buchung erfassen:"), seite), QStringLiteral("BuchGroupBox"));
    auto* bv = new QVBoxLayout(m_buchGruppe);
    auto* felder = panel(m_buchGruppe, QStringLiteral("PanelBuchungEingebenTop"));
    auto* g = new QGridLayout(felder);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);

    m_datum = benannt(new QLineEdit(felder), QStringLiteral("DatumBuchEdit"));
    // In a Qt mask 9 is a required digit and 0 an optional one; the underscore shows empty places.
    // "5.3.2024" is thus accepted as well as "05.03.2024". The dots belong to the mask and stay in
    // text(): an empty field returns "..", so isEmpty() on the text does not tell whether a date
    // was entered.
    m_datum->setInputMask(QStringLiteral("90.90.0000;_"));
    m_datum->setFixedWidth(90);
    m_wertDatumBtn = knopf(felder, QStringLiteral("&W"), QStringLiteral("WertDatumBitBtn"));
    m_wertDatumBtn->setToolTip(QStringLiteral("Wertstellungsdatum eingeben"));
    m_wertDatumBtn->setFixedWidth(30);
    auto* datumZeile = new QHBoxLayout;
    datumZeile->addWidget(m_datum);
    datumZeile->addWidget(m_wertDatumBtn);
    // The stretch pushes the document number panel, added afterwards, to the right edge of the
    // row.
    datumZeile->addStretch(1);
    // Caption, field and arrows of the document number share one panel, so they can be shown or
    // hidden together.
    m_belNrPanel = panel(felder, QStringLiteral("BelNrPanel"));
    auto* bp = new QHBoxLayout(m_belNrPanel);
    bp->setContentsMargins(0, 0, 0, 0);
    m_belegNr = zahlfeld(m_belNrPanel, QStringLiteral("BelegNrNumberEdit"), 80);
    // Filled by aufAb a few lines below. They can be locals because nothing but the two connects
    // needs them.
    QToolButton *belAuf = nullptr, *belAb = nullptr;
    bp->addWidget(label(m_belNrPanel, QStringLiteral("Bel.-Nr.:")));
    bp->addWidget(m_belegNr);
    bp->addWidget(aufAb(m_belNrPanel, QStringLiteral("BelegNrUpDown"), belAuf, belAb));
    connect(belAuf, &QToolButton::clicked, this, [this] { belegNrSchritt(true); });
    connect(belAb, &QToolButton::clicked, this, [this] { belegNrSchritt(false); });
    datumZeile->addWidget(m_belNrPanel);
    g->addWidget(label(felder, QStringLiteral("Datum:")), 0, 0);
    g->addLayout(datumZeile, 0, 1, 1, 4);

    m_ktoSLabel = label(felder, QStringLiteral("Konto:"), QStringLiteral("KontoSLabel"));
    m_ktoS = benannt(new QLineEdit(felder), QStringLiteral("KtoSMaskEdit"));
    // Limits input to nine characters, not to digits; QLineEdit also cuts longer text that is set
    // by code.
    m_ktoS->setMaxLength(9);
    m_ktoS->setFixedWidth(90);
    m_ktoSAusw = knopf(felder, QStringLiteral("&K"), QStringLiteral("KtoSAuswBitBtn"));
    m_ktoSAusw->setToolTip(QStringLiteral("Konto auswählen"));
    m_ktoSAusw->setFixedWidth(30);
    m_ktoSBez = label(felder, {}, QStringLiteral("KtoSBezLabel"));
    m_ktoSBez->setMinimumWidth(220);
    m_ktoSSaldo = label(felder, {}, QStringLiteral("KtoSSaldoLabel"));
    m_ktoSSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ktoSSaldo->setMinimumWidth(110);
    g->addWidget(m_ktoSLabel, 1, 0);
    g->addWidget(m_ktoS, 1, 1);
    g->addWidget(m_ktoSAusw, 1, 2);
    g->addWidget(m_ktoSBez, 1, 3);
    g->addWidget(m_ktoSSaldo, 1, 4);

    // "Einfach": the bank; "Doppelt": the credit account.
    m_kontoNotebook = benannt(new QStackedWidget(felder), QStringLiteral("BuchEinfDoppNotebook"));
    auto* einfach = panel(m_kontoNotebook, QStringLiteral("Einfach"));
    auto* eg = new QHBoxLayout(einfach);
    eg->setContentsMargins(0, 0, 0, 0);
    m_bank = benannt(new QComboBox(einfach), QStringLiteral("BankCBox"));
    m_bank->setMinimumWidth(330);
    m_bankSaldo = label(einfach, {}, QStringLiteral("BankSaldoLabel"));
    m_bankSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_bankSaldo->setMinimumWidth(110);
    eg->addWidget(label(einfach, QStringLiteral("B-Konto:"), QStringLiteral("BankLabel")));
    eg->addWidget(m_bank, 1);
    eg->addWidget(m_bankSaldo);
    m_kontoNotebook->addWidget(einfach);
    auto* doppelt = panel(m_kontoNotebook, QStringLiteral("Doppelt"));
    auto* dg = new QHBoxLayout(doppelt);
    dg->setContentsMargins(0, 0, 0, 0);
    m_ktoH = benannt(new QLineEdit(doppelt), QStringLiteral("KtoHMaskEdit"));
    m_ktoH->setMaxLength(9);
    m_ktoH->setFixedWidth(90);
    m_ktoHAusw = knopf(doppelt, QStringLiteral("&H"), QStringLiteral("KtoHAuswBitBtn"));
    m_ktoHAusw->setToolTip(QStringLiteral("Konto Haben auswählen"));
    m_ktoHAusw->setFixedWidth(30);
    m_ktoHBez = label(doppelt, {}, QStringLiteral("KtoHBezLabel"));
    m_ktoHBez->setMinimumWidth(220);
    m_ktoHSaldo = label(doppelt, {}, QStringLiteral("KtoHSaldoLabel"));
    m_ktoHSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ktoHSaldo->setMinimumWidth(110);
    dg->addWidget(label(doppelt, QStringLiteral("Konto (H):"), QStringLiteral("KontoHLabel")));
    dg->addWidget(m_ktoH);
    dg->addWidget(m_ktoHAusw);
    dg->addWidget(m_ktoHBez, 1);
    dg->addWidget(m_ktoHSaldo);
    m_kontoNotebook->addWidget(doppelt);
    // Holds the stack to the height of one line, taken from the bank box plus 2 pixels. A stacked
    // widget could otherwise claim more height than a single row needs. The box has to exist at
    // this point, as its size hint is asked for.
    m_kontoNotebook->setFixedHeight(m_bank->sizeHint().height() + 2);
    g->addWidget(m_kontoNotebook, 2, 0, 1, 5);

    m_text = benannt(new QComboBox(felder), QStringLiteral("BTextCBox"));
    // Has to come before the next line: lineEdit() returns null as long as the combo box is not
    // editable.
    m_text->setEditable(true);
    m_text->lineEdit()->setMaxLength(70);
    // Text typed by the user stays in the edit line and is not added to the drop-down list when
    // Enter is pressed.
    m_text->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(label(felder, QStringLiteral("Text:")), 3, 0);
    g->addWidget(m_text, 3, 1, 1, 4);

    // Made directly and not through zahlfeld, which would restrict the amount to whole numbers.
    m_betrag = benannt(new TNumberEdit(felder), QStringLiteral("BetragNumberEdit"));
    m_betrag->setFixedWidth(110);
    m_waehrung = label(felder, {}, QStringLiteral("WaehrungLabel"));
    // The tax controls sit in one panel, so they can be taken out of the amount row together.
    m_panelUst = panel(felder, QStringLiteral("PanelUst"));
    auto* ug = new QHBoxLayout(m_panelUst);
    ug->setContentsMargins(0, 0, 0, 0);
    m_mwst = benannt(new QComboBox(m_panelUst), QStringLiteral("BMwstCBox"));
    m_mwst->setFixedWidth(80);
    m_mwstBetrag = label(m_panelUst, {}, QStringLiteral("MwstBetragLabel"));
    m_mwstBetrag->setMinimumWidth(90);
    m_mwstText = label(m_panelUst, {}, QStringLiteral("MwstTextLabel"));
    ug->addWidget(label(m_panelUst, QStringLiteral("MwSt.")));
    ug->addWidget(m_mwst);
    ug->addWidget(label(m_panelUst, QStringLiteral("%")));
    ug->addWidget(m_mwstBetrag);
    ug->addWidget(m_mwstText);
    ug->addStretch(1);
    m_splitBetragBtn = knopf(felder, QStringLiteral("?"), QStringLiteral("SplitBetragSButton"));
    m_splitBetragBtn->setFixedWidth(24);
    m_splitBetragBtn->setToolTip(QStringLiteral("Beträge je Zahlungsart"));
    // Hidden at the start; a hidden widget takes no room in the row, so the currency label moves
    // up beside the amount.
    m_splitBetragBtn->hide();
    connect(m_splitBetragBtn, &QPushButton::clicked, this, [this] { fehlerbehandelt([this] { SplitBetragSButtonClick(); }); });
    auto* betragZeile = new QHBoxLayout;
    betragZeile->addWidget(m_betrag);
    betragZeile->addWidget(m_splitBetragBtn);
    betragZeile->addWidget(m_waehrung);
    betragZeile->addSpacing(12);
    betragZeile->addWidget(m_panelUst, 1);
    g->addWidget(label(felder, QStringLiteral("Betrag:")), 4, 0);
    g->addLayout(betragZeile, 4, 1, 1, 4);

    m_panelKAuszug = panel(felder, QStringLiteral("PanelKAuszugBlatt"));
    auto* kg = new QHBoxLayout(m_panelKAuszug);
    kg->setContentsMargins(0, 0, 0, 0);
    m_kauszugNr = zahlfeld(m_panelKAuszug, QStringLiteral("KAuszugNrNumberEdit"), 70);
    // Same set-up as the statement number, but narrower.
    m_kauszugBlatt = zahlfeld(m_panelKAuszug, QStringLiteral("KAuszugBlattNumberEdit"), 50);
    QToolButton *nrAuf = nullptr, *nrAb = nullptr, *blAuf = nullptr, *blAb = nullptr;
    kg->addWidget(label(m_panelKAuszug, QStringLiteral("K-Auszugs-Nr.:")));
    kg->addWidget(m_kauszugNr);
    kg->addWidget(aufAb(m_panelKAuszug, QStringLiteral("KAuszugNrUpDown"), nrAuf, nrAb));
    kg->addWidget(label(m_panelKAuszug, QStringLiteral("Blatt:")));
    kg->addWidget(m_kauszugBlatt);
    kg->addWidget(aufAb(m_panelKAuszug, QStringLiteral("KAuszugBlattUpDown"), blAuf, blAb));
    kg->addStretch(1);
    // The first argument of kauszugSchritt selects the field, true for the statement number and
    // false for the sheet; the second gives the direction, true for up. The lower arrow of the
    // sheet thus calls kauszugSchritt(false, false).
    connect(nrAuf, &QToolButton::clicked, this, [this] { kauszugSchritt(true, true); });
    connect(nrAb, &QToolButton::clicked, this, [this] { kauszugSchritt(true, false); });
    connect(blAuf, &QToolButton::clicked, this, [this] { kauszugSchritt(false, true); });
    connect(blAb, &QToolButton::clicked, this, [this] { kauszugSchritt(false, false); });
    m_bKontoLabel = label(felder, QStringLiteral("B-Konto:"), QStringLiteral("BKontoLabel"));
    m_bankSaldoDopp = label(felder, {}, QStringLiteral("BankSaldoDoppLabel"));
    auto* kauszugZeile = new QHBoxLayout;
    kauszugZeile->addWidget(m_panelKAuszug);
    kauszugZeile->addStretch(1);
    kauszugZeile->addWidget(m_bKontoLabel);
    kauszugZeile->addWidget(m_bankSaldoDopp);
    // This row starts in column 0 and spans all five, because the panel brings its own captions.
    // The rows above have their caption in column 0.
    g->addLayout(kauszugZeile, 5, 0, 1, 5);

    m_split = benannt(new QCheckBox(QStringLiteral("Split"), felder), QStringLiteral("SplitCheckBox"));
    m_ueberweisung = benannt(new QCheckBox(QStringLiteral("Überweisung erstellen"), felder), QStringLiteral("UeberweisungCheckBox"));
    m_nichtUmlegen = benannt(new QCheckBox(QStringLiteral("Nicht umlegen"), felder), QStringLiteral("NichtUmlegenCheckBox"));
    m_hd = knopf(felder, QStringLiteral("§&35a"), QStringLiteral("HDBitBtn"));
    // The button starts disabled but visible, whereas the two check boxes below start hidden and
    // leave no gap.
    m_hd->setEnabled(false);
    m_ueberweisung->hide();
    m_nichtUmlegen->hide();
    auto* schalter = new QHBoxLayout;
    schalter->addWidget(m_split);
    schalter->addWidget(m_ueberweisung);
    schalter->addWidget(m_nichtUmlegen);
    schalter->addStretch(1);
    schalter->addWidget(m_hd);
    g->addLayout(schalter, 6, 0, 1, 5);
    // Column 3 holds the account name and takes the spare width, so the balance in column 4 moves
    // to the right edge.
    g->setColumnStretch(3, 1);
    // Maximum makes the size hint the upper limit of the height. Extra space in the group then
    // goes to the split panel or the stretch below and does not pull the rows of fields apart.
    felder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    bv->addWidget(felder);

    // A changed debit position that has been paid: what is paid and open.
    m_opZahlHinweis = label(m_buchGruppe, {}, QStringLiteral("LabelOPZahl"));
    m_opZahlHinweis->setWordWrap(true);
    m_opZahlHinweis->setStyleSheet(QStringLiteral("color: #800000;"));
    m_opZahlHinweis->hide();
    bv->addWidget(m_opZahlHinweis);
    auto* opZeile = new QHBoxLayout;
    m_bezahltLabel = label(m_buchGruppe, {}, QStringLiteral("BezahltLabel"));
    m_opBetragLabel = label(m_buchGruppe, {}, QStringLiteral("OPBetragLabel"));
    m_bezahltLabel->hide();
    m_opBetragLabel->hide();
    opZeile->addWidget(m_bezahltLabel);
    opZeile->addSpacing(4);
    opZeile->addWidget(m_opBetragLabel);
    opZeile->addStretch(1);
    bv->addLayout(opZeile);

    // The split parts.
    m_panelSplit = panel(m_buchGruppe, QStringLiteral("PanelSplit"));
    auto* sv = new QVBoxLayout(m_panelSplit);
    sv->setContentsMargins(0, 0, 0, 0);
    // Starts with no rows and eight columns. The eighth has an empty heading and is hidden at
    // once, so it can carry data that belongs to the row without showing it.
    m_splitGrid = benannt(new QTableWidget(0, 8, m_panelSplit), QStringLiteral("SplitGrid"));
    m_splitGrid->setHorizontalHeaderLabels({QStringLiteral("Haus"), QStringLiteral("Konto"), QStringLiteral("Bezeichnung"),
                                            QStringLiteral("Bel.Nr."), QStringLiteral("Text"), QStringLiteral("Ust."),
                                            QStringLiteral("Betrag"), QString()});
    m_splitGrid->setColumnHidden(7, true);
    m_splitGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_splitGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_splitGrid->verticalHeader()->setVisible(false);
    // All eight parts at a glance.
    m_splitGrid->verticalHeader()->setDefaultSectionSize(20);
    // 8 rows x 20 pixels = 160, plus 28 for what is not a row, such as the header: 188 in total.
    // The 20 has to agree with the section size set just above.
    m_splitGrid->setMinimumHeight(8 * 20 + 28);
    sv->addWidget(m_splitGrid);
    auto* splitKnoepfe = panel(m_panelSplit, QStringLiteral("PanelSplitBtn"));
    auto* sk = new QHBoxLayout(splitKnoepfe);
    sk->setContentsMargins(0, 0, 0, 0);
    m_splitSumme = label(splitKnoepfe, {}, QStringLiteral("SplitSummeLabel"));
    sk->addWidget(m_splitSumme, 1);
    // Name, caption and tooltip of the three buttons. The names are plain ASCII and read as
    // Latin-1, while captions and tooltips contain umlauts and have to be read as UTF-8.
    for (const auto& [name, caption, hinweis] :
         {std::tuple{"SplitAddBitBtn", "Hinzufügen", "Splitbuchung auf unter \"Konto:\" ausgewähltes Konto hinzufügen"},
          std::tuple{"SplitEditBitBtn", "Ändern", "Splitbuchung ändern"},
          std::tuple{"SplitDelSpeedButton", "Löschen", "Splitbuchung löschen"}}) {
        QPushButton* b = knopf(splitKnoepfe, QString::fromUtf8(caption), QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hinweis));
        sk->addWidget(b);
        // The handler runs long after the loop has ended, so it gets its own copy of the name.
        // Before C++20 a lambda also cannot capture a structured binding such as name directly.
        const QString n = QString::fromLatin1(name);
        connect(b, &QPushButton::clicked, this, [this, n] {
            fehlerbehandelt([this, n] {
                // The last branch catches whatever is not add or edit. A fourth button in the list
                // above would delete a part unless it gets a branch here.
                if (n == QLatin1String("SplitAddBitBtn"))
                    SplitAddBitBtnClick();
                else if (n == QLatin1String("SplitEditBitBtn"))
                    SplitEditBitBtnClick();
                else
                    SplitDelSpeedButtonClick();
            });
        });
    }
    // A double click on a part does the same as the edit button. The signal's row and column are
    // dropped, as the handler takes no arguments.
    connect(m_splitGrid, &QTableWidget::cellDoubleClicked, this, [this] { fehlerbehandelt([this] { SplitEditBitBtnClick(); }); });
    sv->addWidget(splitKnoepfe);
    m_panelSplit->hide();
    // The panel and the stretch after it share the spare height. While the panel is hidden the
    // stretch gets it all, which keeps the entry fields at the top of the group.
    bv->addWidget(m_panelSplit, 1);
    bv->addStretch(1);
    mitte->addWidget(m_buchGruppe, 3);

    m_rechts = panel(seite, QStringLiteral("PanelRechts"));
    auto* rechts = new QVBoxLayout(m_rechts);
    rechts->setContentsMargins(0, 0, 0, 0);
    // Both stacks are created as children of the dialog and move under m_rechts when they are
    // added to its layout. Hiding m_rechts therefore hides the upper and the lower one together.
    rechts->addWidget(rechtsObenAufbauen());
    rechts->addWidget(rechtsUntenAufbauen(), 1);
    // Together with the factor of 3 for the entry group this divides the width 3 to 2: of 1000
    // pixels about 600 go to the fields and 400 to the right side, as far as the minimum widths
    // allow.
    mitte->addWidget(m_rechts, 2);

    // The buttons.
    auto* knoepfe = panel(seite, QStringLiteral("PanelBuchBtn"));
    auto* kb = new QHBoxLayout(knoepfe);
    kb->setContentsMargins(0, 0, 0, 0);
    m_ok = knopf(knoepfe, QStringLiteral("&Buchen"), QStringLiteral("OKBtn"));
    m_abbruch = knopf(knoepfe, QStringLiteral("&Abbruch"), QStringLiteral("CancelBtn"));
    m_hilfe = knopf(knoepfe, QStringLiteral(" &Hilfe"), QStringLiteral("HelpBtn"));
    // In a QDialog a push button is auto-default unless this is switched off, and then takes the
    // Enter key when it has the focus or comes next. Switched off, these three are not chosen that
    // way when Enter is pressed in a field.
    m_ok->setAutoDefault(false);
    m_abbruch->setAutoDefault(false);
    m_hilfe->setAutoDefault(false);
    m_statusHinweis = label(knoepfe, QStringLiteral("(F5-Bank buchen)"), QStringLiteral("StatusLabel"));
    kb->addWidget(m_ok);
    kb->addWidget(m_abbruch);
    kb->addWidget(m_hilfe);
    kb->addSpacing(20);
    kb->addWidget(m_statusHinweis);
    kb->addStretch(1);
    v->addWidget(knoepfe);
    return seite;
}

// Builds the upper right stack. Page 0 shows a status text, page 1 the assistant buttons, page 2
// the actions for a bank transaction. Code that switches pages by index depends on this order.
QWidget* TBuchenDlg::rechtsObenAufbauen()
{
    m_notebookRO = benannt(new QStackedWidget(this), QStringLiteral("NotebookRO"));

    auto* leer = panel(m_notebookRO, QStringLiteral("Leer"));
    auto* lv = new QVBoxLayout(leer);
    m_statusRO = label(leer, QStringLiteral("Neuer OP"), QStringLiteral("LabelStatusRO"));
    m_statusTextRO = label(leer, {}, QStringLiteral("LabelStatusTextRO"));
    m_statusTextRO->setWordWrap(true);
    lv->addWidget(m_statusRO);
    lv->addWidget(m_statusTextRO);
    lv->addStretch(1);
    m_notebookRO->addWidget(leer);

    auto* assist = panel(m_notebookRO, QStringLiteral("AssistBtn"));
    auto* av = new QVBoxLayout(assist);
    av->setContentsMargins(0, 0, 0, 0);
    auto* gruppe = benannt(new QGroupBox(QStringLiteral("Assistent:"), assist), QStringLiteral("AssistGroupBox"));
    auto* ag = new QGridLayout(gruppe);
    m_histHaus = knopf(gruppe, QStringLiteral("Aktuelles Haus"), QStringLiteral("Letzte20HausBtn"));
    m_histAlle = knopf(gruppe, QStringLiteral("Alle Häuser"), QStringLiteral("Letzte20AlleBtn"));
    for (QPushButton* b : {m_histHaus, m_histAlle})
        b->setCheckable(true);
    // A button group is exclusive by default, so the two checkable buttons act like radio buttons:
    // checking one releases the other, and a click on the checked one does not release it. None is
    // checked at first. The group does not own the buttons and needs the dialog as parent.
    auto* histGruppe = new QButtonGroup(this);
    histGruppe->addButton(m_histHaus);
    histGruppe->addButton(m_histAlle);
    ag->addWidget(m_histHaus, 0, 0);
    ag->addWidget(m_histAlle, 0, 1);
    // Buttons used just for their click stay local variables; the reserves button is a member, so
    // its state can be changed from other methods.
    auto* ruecklast = knopf(gruppe, QStringLiteral("&Rücklastschrift"), QStringLiteral("BitBtn4"));
    auto* bankUmbuchen = knopf(gruppe, QStringLiteral("Bank umbuchen"), QStringLiteral("UmbuchBitBtn"));
    bankUmbuchen->setToolTip(QStringLiteral("Zwischen Banken umbuchen oder Auszahlung buchen (Bank -> Kasse) "));
    auto* kontoUmbuchen = knopf(gruppe, QStringLiteral("Konto u&mbuchen"), QStringLiteral("KtoUmbBtn"));
    kontoUmbuchen->setToolTip(QStringLiteral("Zwischen Sachkonten (Einnahme/Ausgabekonten) umbuchen"));
    m_ruecklagen = knopf(gruppe, QStringLiteral("&Rück&lagen"), QStringLiteral("RuecklBitBtn"));
    m_ruecklagen->setToolTip(QStringLiteral("Zuführungen oder Entnahme Rücklagen"));
    auto* opLieferant = knopf(gruppe, QStringLiteral("&OP Lieferant"), QStringLiteral("OPLieferantBtn"));
    ag->addWidget(ruecklast, 1, 0);
    ag->addWidget(bankUmbuchen, 1, 1);
    ag->addWidget(kontoUmbuchen, 2, 0);
    ag->addWidget(m_ruecklagen, 2, 1);
    ag->addWidget(opLieferant, 3, 0);
    connect(ruecklast, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(bankUmbuchen, &QPushButton::clicked, this, [this] { fehlerbehandelt([this] { UmbuchBitBtnClick(); }); });
    connect(kontoUmbuchen, &QPushButton::clicked, this, [this] { fehlerbehandelt([this] { KtoUmbBtnClick(); }); });
    connect(m_ruecklagen, &QPushButton::clicked, this, [this] { fehlerbehandelt([this] { RuecklBitBtnClick(); }); });
    connect(opLieferant, &QPushButton::clicked, this, [this] { fehlerbehandelt([this] { OPLieferantBitBtnClick(); }); });
    av->addWidget(gruppe);
    av->addStretch(1);
    m_notebookRO->addWidget(assist);

    auto* banking = panel(m_notebookRO, QStringLiteral("BankingRO"));
    auto* bv = new QVBoxLayout(banking);
    bv->addWidget(label(banking, QStringLiteral("Online Banking Modul - Umsatz buchen")));
    auto* bk = new QHBoxLayout;
    for (const auto& [name, caption] : {std::pair{"LernNeuBitBtn", "Lernen"}, std::pair{"LernEdBitBtn", "Lerndatei bearbeiten"}}) {
        QPushButton* b = knopf(banking, QString::fromUtf8(caption), QString::fromLatin1(name));
        bk->addWidget(b);
        // Captures the button and reads its object name at the time of the click. The name decides
        // between editing the learning file and learning, so renaming "LernEdBitBtn" in the list
        // without changing the comparison would send both buttons to LernNeuBitBtnClick.
        connect(b, &QPushButton::clicked, this, [this, b] {
            fehlerbehandelt([this, b] {
                if (b->objectName() == QLatin1String("LernEdBitBtn"))
                    LernEdBitBtnClick();
                else
                    LernNeuBitBtnClick();
            });
        });
    }
    bv->addLayout(bk);
    bv->addStretch(1);
    m_notebookRO->addWidget(banking);
    return m_notebookRO;
}

// Builds the lower right stack: page 0 is empty, page 1 shows the data of a transfer, page 2 the
// open items that fit a payment. The empty page comes first, so nothing is shown here until
// another page is selected.
QWidget* TBuchenDlg::rechtsUntenAufbauen()
{
    m_notebookRU = benannt(new QStackedWidget(this), QStringLiteral("NotebookRU"));
    m_notebookRU->addWidget(panel(m_notebookRU, QStringLiteral("LeerRU")));

    auto* op = panel(m_notebookRU, QStringLiteral("OP"));
    auto* ov = new QVBoxLayout(op);
    ov->setContentsMargins(0, 0, 0, 0);
    auto* ueb = benannt(new QGroupBox(QStringLiteral("Überweisung erstellen"), op), QStringLiteral("UebGroupBox"));
    auto* ug = new QGridLayout(ueb);
    m_uebBank = benannt(new QComboBox(ueb), QStringLiteral("UebBankCBox"));
    ug->addWidget(label(ueb, QStringLiteral("Konto Auftraggeber:")), 0, 0);
    ug->addWidget(m_uebBank, 0, 1);
    ug->addWidget(label(ueb, QStringLiteral("Empfänger:")), 1, 0);
    // The recipient, date and amount labels are not stored in members. They are reached through
    // their object names, which must therefore stay in step with the code that fills them.
    ug->addWidget(label(ueb, {}, QStringLiteral("UebEmpfLabel")), 1, 1);
    ug->addWidget(label(ueb, QStringLiteral("Datum:")), 2, 0);
    ug->addWidget(label(ueb, {}, QStringLiteral("UebDatumLabel")), 2, 1);
    ug->addWidget(label(ueb, QStringLiteral("Betrag:")), 3, 0);
    ug->addWidget(label(ueb, {}, QStringLiteral("UebBetragLabel")), 3, 1);
    ov->addWidget(ueb);
    ov->addStretch(1);
    m_notebookRU->addWidget(op);

    auto* zahlung = panel(m_notebookRU, QStringLiteral("Zahlung"));
    auto* zv = new QVBoxLayout(zahlung);
    zv->setContentsMargins(0, 0, 0, 0);
    auto* zg = benannt(new QGroupBox(QStringLiteral("Passende OP auswählen"), zahlung), QStringLiteral("OPGroupBox"));
    auto* zgl = new QGridLayout(zg);
    // A model with fixed columns and no rows. To empty it, remove the rows: clear() would drop the
    // columns and headings too.
    m_kontoOPModell = new QStandardItemModel(0, 3, this);
    m_kontoOPModell->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Text"), QStringLiteral("OP")});
    m_kontoOPGrid = liste(zg, QStringLiteral("KontoOPGrid"), m_kontoOPModell);
    zgl->addWidget(m_kontoOPGrid, 0, 0, 1, 2);
    // Starts at 1 because the grid occupies row 0.
    int zeile = 1;
    for (const auto& [caption, name] : {std::pair{"Vorhandene OP:", "VorhOPLabel"}, std::pair{"Ausgewählte OP:", "AuswOPLabel"},
                                        std::pair{"Zahlung:", "ZahlungLabel"}, std::pair{"Rest OP:", "RestOPLabel"}}) {
        // The captions of the selected item and of the rest change with the item.
        zgl->addWidget(label(zg, QString::fromUtf8(caption), QString::fromLatin1(name) + QStringLiteral("Caption")), zeile, 0);
        // The increment stands in the second call, so caption and value share a row. The four
        // pairs fill rows 1 to 4 and the overpayment label lands in row 5. For "RestOPLabel" the
        // caption is named "RestOPLabelCaption", the value label keeps the plain name.
        zgl->addWidget(label(zg, {}, QString::fromLatin1(name)), zeile++, 1);
    }
    zgl->addWidget(label(zg, QStringLiteral("Überzahlung"), QStringLiteral("UeberzahlungLabel")), zeile, 0, 1, 2);
    zv->addWidget(zg);
    m_notebookRU->addWidget(zahlung);
    return m_notebookRU;
}

// Builds the open items page: bank and filters on top, the search fields beside the grid, the
// actions at the bottom. Some handlers connected early use widgets that are created further down,
// such as m_suchCaption and m_opGrid. This works because the lambdas capture this and read the
// members when they run, not when they are connected.
QWidget* TBuchenDlg::opSeiteAufbauen()
{
    auto* seite = panel(m_notebook1, QStringLiteral("SeiteSollstellungen"));
    auto* v = new QVBoxLayout(seite);
    v->setContentsMargins(2, 2, 2, 2);

    m_opTopPanel = panel(seite, QStringLiteral("PanelTop"));
    auto* t = new QGridLayout(m_opTopPanel);
    t->setContentsMargins(0, 0, 0, 0);
    m_sBank = benannt(new QComboBox(m_opTopPanel), QStringLiteral("SBankCBox"));
    m_sBank->setMinimumWidth(380);
    m_sBankBtn = benannt(new QToolButton(m_opTopPanel), QStringLiteral("SpeedButton9"));
    lupe(m_sBankBtn);
    m_sBankBtn->setToolTip(QStringLiteral("Bankkonto auswählen "));
    m_sBankSaldoLabel = label(m_opTopPanel, QStringLiteral("Kontostand:"), QStringLiteral("SBankSaldoCaption"));
    m_sBankSaldo = label(m_opTopPanel, {}, QStringLiteral("SBankSaldoLabel"));
    m_sBankSaldo->setMinimumWidth(110);
    m_zeit = benannt(new QComboBox(m_opTopPanel), QStringLiteral("ZeitCBox"));
    m_opSicht = benannt(new QComboBox(m_opTopPanel), QStringLiteral("OPSichtCBox"));
    // The order sets the index: 0 shows both kinds, 1 receivables, 2 payables. Combo box entries
    // have no mnemonics, so the single ampersand is shown as it stands.
    m_opSicht->addItems({QStringLiteral("Forderungen & Verbindlichk."), QStringLiteral("Forderungen"),
                         QStringLiteral("Verbindlichkeiten")});
    t->addWidget(label(m_opTopPanel, QStringLiteral("Bank:")), 0, 0);
    t->addWidget(m_sBank, 0, 1);
    t->addWidget(m_sBankBtn, 0, 2);
    t->addWidget(m_sBankSaldoLabel, 0, 3);
    t->addWidget(m_sBankSaldo, 0, 4);
    t->addWidget(label(m_opTopPanel, QStringLiteral("Zeitraum:")), 1, 0);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(m_zeit);
    zeile->addWidget(label(m_opTopPanel, QStringLiteral("Ansicht:")));
    zeile->addWidget(m_opSicht);
    auto* sortierung = benannt(new QGroupBox(m_opTopPanel), QStringLiteral("SortGroupBox"));
    auto* sg = new QHBoxLayout(sortierung);
    sg->setContentsMargins(4, 0, 4, 0);
    m_sortDatum = benannt(new QRadioButton(QStringLiteral("Datum"), sortierung), QStringLiteral("SDatumRButton"));
    m_sortHaus = benannt(new QRadioButton(QStringLiteral("Haus"), sortierung), QStringLiteral("SHausRButton"));
    m_sortBetrag = benannt(new QRadioButton(QStringLiteral("Betrag"), sortierung), QStringLiteral("SBetragRButton"));
    // Date is the sort order at the start. The three buttons exclude each other because they share
    // this group box as parent; the LEV buttons have their own and are independent of them.
    m_sortDatum->setChecked(true);
    for (QRadioButton* r : {m_sortDatum, m_sortHaus, m_sortBetrag})
        sg->addWidget(r);
    zeile->addWidget(sortierung);
    auto* lev = benannt(new QGroupBox(m_opTopPanel), QStringLiteral("LEVGroupBox"));
    auto* lg = new QHBoxLayout(lev);
    lg->setContentsMargins(4, 0, 4, 0);
    QRadioButton* alle = nullptr;
    for (const auto& [name, caption] : {std::pair{"LEVAlleRButton", "Alle"}, std::pair{"LEVRButton", "LEV"},
                                        std::pair{"KeinLEVRButton", "Kein LEV"}}) {
        auto* r = benannt(new QRadioButton(QString::fromUtf8(caption), lev), QString::fromLatin1(name));
        lg->addWidget(r);
        // Remembers the first button of the loop, "LEVAlleRButton", so that it can be checked once
        // the three exist.
        if (!alle)
            alle = r;
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            // Switching the filter emits toggled twice, once with false for the button released
            // and once with true for the one chosen. The test on an lets the list load once per
            // change.
            if (an && !Z.Aktualisierung)
                fehlerbehandelt([this] { OffeneSollstellungenLaden(); });
        });
    }
    // The handlers are already connected, so this emits toggled(true). Only the flag set in
    // buildUi holds back the load, which would otherwise run before the grid and its model have
    // been created further down.
    alle->setChecked(true);
    zeile->addWidget(lev);
    zeile->addStretch(1);
    m_opHistHaus = knopf(m_opTopPanel, QStringLiteral("Aktuelles Haus"), QStringLiteral("Letzte20HausBtn2"));
    m_opHistAlle = knopf(m_opTopPanel, QStringLiteral("Alle Häuser"), QStringLiteral("Letzte20AlleBtn2"));
    // A separate group from the one on the booking page, so the two pairs do not release each
    // other; nothing here keeps them in step.
    auto* histGruppe = new QButtonGroup(this);
    for (QPushButton* b : {m_opHistHaus, m_opHistAlle}) {
        b->setCheckable(true);
        b->setAutoDefault(false);
        histGruppe->addButton(b);
        zeile->addWidget(b);
    }
    t->addLayout(zeile, 1, 1, 1, 4);
    t->setColumnStretch(5, 1);
    v->addWidget(m_opTopPanel);

    auto* mitte = new QHBoxLayout;
    m_suchGruppe = panel(seite, QStringLiteral("PanelSuchBack"));
    auto* sv = new QVBoxLayout(m_suchGruppe);
    sv->setContentsMargins(0, 0, 0, 0);
    auto* such = benannt(new QGroupBox(QStringLiteral("Suchen:"), m_suchGruppe), QStringLiteral("SuchGroupBox"));
    auto* suchG = new QGridLayout(such);
    // Running grid row of the search fields. The first loop uses rows 0 to 2, the date row 3, the
    // second loop rows 4 to 7, the two buttons rows 8 and 9.
    int z = 0;
    for (const auto& [caption, name] : {std::pair{"Whg.:", "SuchWhgEdit"}, std::pair{"Text:", "SuchTextEdit"},
                                        std::pair{"Haus:", "SuchHausEdit"}}) {
        suchG->addWidget(label(such, QString::fromUtf8(caption)), z, 0);
        // The edits span columns 1 and 2; in the date row column 2 holds the delete button. Except
        // for the date, the search fields have no member and are found by object name.
        suchG->addWidget(benannt(new QLineEdit(such), QString::fromLatin1(name)), z++, 1, 1, 2);
    }
    m_suchDatum = benannt(new QLineEdit(such), QStringLiteral("DatumMEdit"));
    // Here the year has two digits, unlike the four-digit masks of the booking and payment dates.
    // Code that parses the text has to use the matching format.
    m_suchDatum->setInputMask(QStringLiteral("90.90.00;_"));
    auto* datumLoeschen = benannt(new QToolButton(such), QStringLiteral("btnDatDel"));
    datumLoeschen->setText(QStringLiteral("X"));
    suchG->addWidget(label(such, QStringLiteral("Datum:")), z, 0);
    suchG->addWidget(m_suchDatum, z, 1);
    suchG->addWidget(datumLoeschen, z++, 2);
    for (const auto& [caption, name] : {std::pair{"Betrag:", "SuchBetragEdit"}, std::pair{"Name:", "SuchNameEdit"},
                                        std::pair{"Str.:", "SuchStrEdit"}, std::pair{"Ort:", "SuchOrtEdit"}}) {
        suchG->addWidget(label(such, QString::fromUtf8(caption)), z, 0);
        suchG->addWidget(benannt(new QLineEdit(such), QString::fromLatin1(name)), z++, 1, 1, 2);
    }
    auto* suchen = knopf(such, QStringLiteral("&Suchen"), QStringLiteral("SuchSButton"));
    auto* alleZeigen = knopf(such, QStringLiteral("&Alle zeigen"), QStringLiteral("AlleSButton"));
    suchG->addWidget(suchen, z++, 0, 1, 3);
    suchG->addWidget(alleZeigen, z++, 0, 1, 3);
    // z is 10 by now, a row without widgets. It takes the spare height, so the fields stay
    // together at the top.
    suchG->setRowStretch(z, 1);
    sv->addWidget(such);
    mitte->addWidget(m_suchGruppe);
    // Clearing a masked field empties the digits and leaves the dots of the mask.
    connect(datumLoeschen, &QToolButton::clicked, this, [this] { m_suchDatum->clear(); });
    connect(suchen, &QPushButton::clicked, this, [this] {
        // The caption doubles as the state that the button for showing everything tests. Setting
        // it here is what allows that button to load the list again after a search.
        m_suchCaption->setText(QStringLiteral("Gesuchte Sollstellungen"));
        fehlerbehandelt([this] { OffeneSollstellungenLaden(); });
    });
    connect(alleZeigen, &QPushButton::clicked, this, [this] {
        // Compares the label's text, so this literal, the one set in the next line and the initial
        // text of m_suchCaption must stay the same. Right after opening they match and a click
        // gives just the message. After a search the caption reads "Gesuchte Sollstellungen", so
        // the list is loaded and the caption reset.
        if (m_suchCaption->text() != QLatin1String("Alle Sollstellungen")) {
            m_suchCaption->setText(QStringLiteral("Alle Sollstellungen"));
            fehlerbehandelt([this] { OffeneSollstellungenLaden(); });
            // Moves the focus from the button to the grid, so the arrow keys work in the fresh
            // list at once.
            m_opGrid->setFocus();
        } else {
            MsgDlg(QStringLiteral("Alle Sollstellungen für das ausgewählte Bankkonto werden bereits angezeigt."),
                   MsgKind::Information);
        }
    });

    auto* gridPanel = panel(seite, QStringLiteral("PanelGrid"));
    auto* gv = new QVBoxLayout(gridPanel);
    gv->setContentsMargins(0, 0, 0, 0);
    m_opNameLabel = label(gridPanel, {}, QStringLiteral("SBankNameLabel"));
    m_suchCaption = label(gridPanel, QStringLiteral("Alle Sollstellungen"), QStringLiteral("SuchCaptionLabel"));
    m_opModell = new QStandardItemModel(0, 7, this);
    m_opModell->setHorizontalHeaderLabels({QStringLiteral("Haus"), QStringLiteral("Datum"), QStringLiteral("Konto"),
                                           QStringLiteral("Text"), QStringLiteral("MwSt."), QStringLiteral("OP"),
                                           QStringLiteral("ISDEBITOR")});
    m_opGrid = liste(gridPanel, QStringLiteral("SollBuGrid"), m_opModell);
    // The column "ISDEBITOR" stays in the model but out of sight, so a handler can read it from
    // the selected row. Hiding needs the columns to exist, hence the model is set up before the
    // view. Calling clear() on the model would lose the columns together with this setting.
    m_opGrid->setColumnHidden(6, true);
    // Runs at each change of the current row, whether by mouse, keyboard or code. The selection
    // model exists because liste has already set the model.
    connect(m_opGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { opVerrechnenPruefen(); });
    m_opGrid->setColumnWidth(3, 330);
    m_sammlerHinweis = label(gridPanel, {}, QStringLiteral("LabelSammler"));
    m_sammlerHinweis->setWordWrap(true);
    m_sammlerHinweis->setVisible(false);
    // The position comes from the order of these calls, not from the order of creation: the name
    // label was made first but stands below the grid.
    gv->addWidget(m_suchCaption);
    gv->addWidget(m_opGrid, 1);
    gv->addWidget(m_sammlerHinweis);
    gv->addWidget(m_opNameLabel);
    mitte->addWidget(gridPanel, 1);
    v->addLayout(mitte, 1);

    auto* unten = panel(seite, QStringLiteral("PanelSollBuButtonsUnten"));
    auto* u = new QHBoxLayout(unten);
    u->setContentsMargins(0, 0, 0, 0);
    m_zahlDatum = benannt(new QLineEdit(unten), QStringLiteral("DatumMaskEdit"));
    m_zahlDatum->setInputMask(QStringLiteral("90.90.0000;_"));
    m_zahlDatum->setFixedWidth(90);
    u->addWidget(label(unten, QStringLiteral("Datum der Zahlung: ")));
    u->addWidget(m_zahlDatum);
    // These arrows go into members, not locals, so they can be reached after this method has
    // ended.
    u->addWidget(aufAb(unten, QStringLiteral("DatumUpDown"), m_zahlDatumAuf, m_zahlDatumAb));
    m_opBelegNr = benannt(new QLineEdit(unten), QStringLiteral("OPBelegNrEdit"));
    m_opBelegNr->setFixedWidth(70);
    u->addWidget(label(unten, QStringLiteral("Beleg-Nr.:")));
    u->addWidget(m_opBelegNr);
    QToolButton *sBelAuf = nullptr, *sBelAb = nullptr;
    u->addWidget(aufAb(unten, QStringLiteral("UpDownSBelNr"), sBelAuf, sBelAb));
    // true stands for a step up and false for a step down, as with the document number on the
    // booking page.
    connect(sBelAuf, &QToolButton::clicked, this, [this] { UpDownSBelNrChangingEx(true); });
    connect(sBelAb, &QToolButton::clicked, this, [this] { UpDownSBelNrChangingEx(false); });
    m_stapel = knopf(unten, QStringLiteral("S&tapel buchen"), QStringLiteral("StapelBitBtn"));
    m_manuell = knopf(unten, QStringLiteral("&Manuell buchen"), QStringLiteral("ManuellBitBtn"));
    m_verrechnen = knopf(unten, QStringLiteral("&Verrechnen"), QStringLiteral("BitBtnVerrechnen"));
    m_opLoeschen = knopf(unten, QStringLiteral("&Löschen"), QStringLiteral("OPLoeschenBitBtn"));
    m_opAbbruch = knopf(unten, QStringLiteral("Abbruch"), QStringLiteral("OPAbbruchBtn"));
    m_drucken = knopf(unten, QStringLiteral(" &Drucken"), QStringLiteral("PrintBitBtn"));
    m_drucken->setToolTip(QStringLiteral("Liste der Sollstellungen drucken"));
    auto* hilfeKnopf = knopf(unten, QStringLiteral(" &Hilfe"), QStringLiteral("HelpBtn2"));
    // The order in this list is the order on screen. Cancel and help are left out because they
    // follow further below, where they get the same setting one by one.
    for (QPushButton* b : {m_stapel, m_manuell, m_verrechnen, m_opLoeschen, m_drucken}) {
        b->setAutoDefault(false);
        u->addWidget(b);
    }
    connect(m_stapel, &QPushButton::clicked, this, [this] { fehlerbehandelt([this] { SollAlleBitBtnClick(); }); });
    connect(m_manuell, &QPushButton::clicked, this, [this] { fehlerbehandelt([this] { BitBtnEinzelnClick(); }); });
    // A double click on a row does the same as the button for manual booking.
    connect(m_opGrid, &QTableView::doubleClicked, this, [this] { fehlerbehandelt([this] { BitBtnEinzelnClick(); }); });
    connect(m_opLoeschen, &QPushButton::clicked, this, [this] { fehlerbehandelt([this] { SollDelBitBtnClick(); }); });
    connect(m_verrechnen, &QPushButton::clicked, this, [this] { fehlerbehandelt([this] { BitBtnVerrechnenClick(); }); });
    connect(m_drucken, &QPushButton::clicked, this, [this] { fehlerbehandelt([this] { PrintBitBtnClick(); }); });
    // The menu is owned by the dialog and is not attached to a button here, so it appears when
    // code calls popup() or exec() on it.
    m_verrechnenMenu = new QMenu(this);
    m_verrechnenMenu->setObjectName(QStringLiteral("VerrechnenPopupMenu"));
    // addAction returns the new action, which is given its object name in the same statement. The
    // name allows the entry to be found later, for example to disable it, without a member for it.
    m_verrechnenMenu->addAction(QStringLiteral("Guthaben verrechnen"), this,
                                [this] { fehlerbehandelt([this] { Sollstellungenverrechnen1Click(); }); })
        ->setObjectName(QStringLiteral("Sollstellungenverrechnen1"));
    m_verrechnenMenu->addAction(QStringLiteral("Guthaben in geleistete Vorauszahlungen umwandeln"), this,
                                [this] { fehlerbehandelt([this] { GuthabeninZahlungenumwandeln1Click(); }); })
        ->setObjectName(QStringLiteral("GuthabeninZahlungenumwandeln1"));
    m_opAbbruch->setAutoDefault(false);
    hilfeKnopf->setAutoDefault(false);
    u->addWidget(m_opAbbruch);
    u->addWidget(hilfeKnopf);
    u->addStretch(1);
    m_summeCaption = label(unten, QStringLiteral("Summe:"), QStringLiteral("SummeCaptionLabel"));
    m_opSumme = label(unten, {}, QStringLiteral("OPSummeLabel"));
    m_opSumme->setMinimumWidth(110);
    u->addWidget(m_summeCaption);
    u->addWidget(m_opSumme);
    connect(m_opAbbruch, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    // hilfe() is evaluated at the click, not when the page is built, so the help topic can depend
    // on the state the dialog is in by then.
    connect(hilfeKnopf, &QPushButton::clicked, this, [this] { showHelp(hilfe()); });
    v->addWidget(unten);
    return seite;
}

}
