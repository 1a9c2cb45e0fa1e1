/*
 * Builds pages out of Qt widgets, each laid out once in its constructor, along with a clickable
 * label and a combo box that reports when its popup opens and closes. Controls get object names,
 * and several are kept in members so that code outside can fill and read them. The billing page
 * runs no command itself: each click hands a command name and a caption to the sink given to its
 * constructor. The booking page leaves its table without a model, while the list page binds two
 * tables directly to the datasets passed in and keeps the current row of table and dataset in step
 * both ways.
 */
#include "shell/ui/MainPages.h"
#include "core/db/Dataset.h"
#include "shell/ui/Ribbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

// The weight is kept in m_bold as well as in the font, because leaveEvent sets it again from
// there. The hand cursor is the only sign of a command until the pointer is over the text.
CommandLabel::CommandLabel(const QString& text, bool bold, QWidget* parent)
    : QLabel(text, parent)
    , m_bold(bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

// The command starts on the press, not on the release, and only for the left button. Directly
// connected slots run before the base class sees the event, so such a slot must not delete the
// label; deleteLater() is the way to remove it from there.
void CommandLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(e);
}

// Works on a copy of the current font and changes only the underline, so size and family set after
// construction survive the hover.
void CommandLabel::enterEvent(QEnterEvent* e)
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QLabel::enterEvent(e);
}

// Undoes the hover. The weight is taken from m_bold and not from the current font, so the label
// always returns to the weight it was made with.
void CommandLabel::leaveEvent(QEvent* e)
{
    QFont f = font();
    f.setUnderline(false);
    f.setBold(m_bold);
    setFont(f);
    QLabel::leaveEvent(e);
}

// The signal goes out before the list opens, so a directly connected slot can still fill or change
// the entries that are about to be shown. The flag is set before the base call so that a hide from
// then on counts as the end of this opening.
void LookupBox::showPopup()
{
    emit initPopup();
    m_offen = true;
    QComboBox::showPopup();
}

// Qt may call this when no popup is open, or more than once for the same one. The flag lets
// closeUp through only for the first hide after a showPopup, and only after the base class has
// closed the list.
void LookupBox::hidePopup()
{
    QComboBox::hidePopup();
    if (m_offen) {
        // Cleared before the signal, so a slot that leads back into hidePopup does not emit
        // closeUp a second time.
        m_offen = false;
        emit closeUp();
    }
}

// ---------------------------------------------------------------------------

AbrechnungenPage::AbrechnungenPage(CommandSink sink, QWidget* parent)
    : QWidget(parent)
    , m_sink(std::move(sink))
{
    setObjectName(QStringLiteral("PanelAbrechnungenAllClient"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 6, 6, 6);

    dxNavBarListen = new QToolBox(this);
    dxNavBarListen->setObjectName(QStringLiteral("dxNavBarListen"));
    dxNavBarListen->setFixedWidth(250);
    // Makes one drawer of the tool box from pairs of caption and command. The command doubles as
    // the object name of its button, without the suffix that step() adds, so the two kinds of
    // button can be told apart by name.
    auto navGroup = [this](const QString& title, const QList<std::pair<QString, QString>>& items) {
        // Made without a parent: addItem at the end of the lambda puts it into the tool box, which
        // owns it from then on.
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(8, 6, 4, 6);
        for (const auto& [caption, command] : items) {
            auto* b = new QToolButton(w);
            b->setObjectName(command);
            b->setText(caption);
            b->setIcon(themeIcon(QStringLiteral("x-office-spreadsheet")));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setAutoRaise(true);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // The bindings of the loop refer to elements of a list that lives only as long as the
            // call. The click handler needs its own copies, since it runs long afterwards.
            const QString cap = caption;
            const QString cmd = command;
            connect(b, &QToolButton::clicked, this, [this, cmd, cap] { m_sink(cmd, cap); });
            v->addWidget(b);
        }
        // Takes up the spare height below the last button, so a drawer with a single entry, such
        // as "Heizkosten", keeps it at the top.
        v->addStretch(1);
        dxNavBarListen->addItem(w, themeIcon(QStringLiteral("folder")), title);
    };
    navGroup(QStringLiteral("Einzelnes Objekt"), {{QStringLiteral("Hausabrechnung"), QStringLiteral("Hausabechnung1Click")},
                                                  {QStringLiteral("Einnahme/Überschußrechnung"), QStringLiteral("Einnahmeberschurechnung1Click")},
                                                  {QStringLiteral("USt.-Liste"), QStringLiteral("USTListe1Click")}});
    navGroup(QStringLiteral("Sammelabrechnung"), {{QStringLiteral("Hausabrechnung"), QStringLiteral("SammelHausabrechnung1Click")},
                                                  {QStringLiteral("Einnahme/Überschußrechnung"), QStringLiteral("SammelEinnahmeberschurechnung1Click")},
                                                  {QStringLiteral("UST-Liste"), QStringLiteral("SammelUSTListe1Click")}});
    navGroup(QStringLiteral("Heizkosten"), {{QStringLiteral("Heizkostenabrechnung"), QStringLiteral("Heizkostenabrechnung1Click")}});
    auto* navBox = new QVBoxLayout;
    auto* navTitle = new QLabel(QStringLiteral("Hausabrechnungen"), this);
    navTitle->setObjectName(QStringLiteral("NavTitle"));
    QFont nf = navTitle->font();
    nf.setBold(true);
    navTitle->setFont(nf);
    navBox->addWidget(navTitle);
    navBox->addWidget(dxNavBarListen, 1);
    h->addLayout(navBox);

    auto* right = new QVBoxLayout;
    AbrTitelLabel = new QLabel(this);
    AbrTitelLabel->setObjectName(QStringLiteral("AbrTitelLabel"));
    QFont tf = AbrTitelLabel->font();
    // Scales the inherited size and so follows the application font. This relies on a font sized
    // in points, as pointSizeF() gives -1 for one sized in pixels.
    tf.setPointSizeF(tf.pointSizeF() * 1.5);
    tf.setBold(true);
    AbrTitelLabel->setFont(tf);
    right->addWidget(AbrTitelLabel);
    // Has to exist before the first call of sheet(), which uses it as the parent of the new tab
    // page.
    cxPageControlAbr = new QTabWidget(this);
    cxPageControlAbr->setObjectName(QStringLiteral("cxPageControlAbr"));
    right->addWidget(cxPageControlAbr, 1);
    h->addLayout(right, 1);

    // The grid and the row counter are shared by the three tabs below. sheet() points g at the
    // grid of the new tab and step() moves r on, so each tab sets r back to 0 before its first
    // row.
    QGridLayout* g = nullptr;
    int r = 0;
    const QString hinweisNK = QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"1. Nebenkostenabrechnung\" ausführen");
    const QString hinweisNK1 = QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"1. Nebenkosten\" ausführen");
    cxTabSheetNK = sheet(QStringLiteral("cxTabSheetNK"), g);
    cxPageControlAbr->addTab(cxTabSheetNK, QStringLiteral("Nebenkostenabrechnung"));
    // The ampersand makes the number a keyboard mnemonic (Alt+1). The numbering can start again on
    // each tab, because the mnemonic of a button on a hidden tab does not fire.
    step(g, r, QStringLiteral("&1."), QStringLiteral("Nebenkostenabrechnungen für Bewohner"), QStringLiteral("MietNKButtonClick"), true);
    step(g, r, QStringLiteral("&2."), QStringLiteral("Nebenkostenabrechnung als Sammelliste"), QStringLiteral("MietNKSammelClick"), false, hinweisNK1);
    step(g, r, QStringLiteral("&3."), QStringLiteral("Umlagekontroll - Liste"), QStringLiteral("MietUmlKontrollButtonClick"), false, hinweisNK);
    step(g, r, QStringLiteral("&4."), QStringLiteral("Liste der Guthaben/Nachzahlungen und andere Kontrolllisten"), QStringLiteral("MietKontrollButtonClick"), false, hinweisNK1);
    step(g, r, QStringLiteral("&5."), QStringLiteral("Guthaben/Nachzahlungen sollstellen"), QStringLiteral("MietGNButtonClick"), false, hinweisNK);
    step(g, r, QStringLiteral("&6."), QStringLiteral("Liste der neuen Vorauszahlungen"), QStringLiteral("MietNeueVZButtonClick"), false);
    step(g, r, QStringLiteral("&7."), QStringLiteral("Anteile und Zählerstände speichern, neues Wirtschaftsjahr eingeben"), QStringLiteral("MietAnzZaehlerstaendeSpeichernButtonClick"), false);
    step(g, r, QStringLiteral("&8."), QStringLiteral("Bescheinigung §35a"), QStringLiteral("cxButtonHDBewClick"), false, QStringLiteral(" \"1. Nebenkostenabrechnung\" bereits erstellt!"));
    // The stretch goes to an unused row below the steps and keeps them at the top. Here two rows
    // for each of the three steps without a hint and three for each of the five with one give r =
    // 21, so row 22 stretches.
    g->setRowStretch(r + 1, 1);

    r = 0;
    const QString hinweisWEG = QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"1. WEG-Abrechnung\" ausführen");
    cxTabSheetWG = sheet(QStringLiteral("cxTabSheetWG"), g);
    cxPageControlAbr->addTab(cxTabSheetWG, QStringLiteral("WEG-Abrechnung"));
    // Radio buttons with the same parent exclude each other, so being children of this tab is
    // enough and no button group is needed. The pair on the tab "Wirtschaftsplan" has another
    // parent and is independent of this one.
    WEG_EBGemeinsamRadioButton = new QRadioButton(QStringLiteral("E/B gemeinsam"), cxTabSheetWG);
    WEG_EBGemeinsamRadioButton->setObjectName(QStringLiteral("WEG_EBGemeinsamRadioButton"));
    WEG_EBGemeinsamRadioButton->setChecked(true);
    WEG_EBgetrenntRadioButton = new QRadioButton(QStringLiteral("E/B getrennt"), cxTabSheetWG);
    WEG_EBgetrenntRadioButton->setObjectName(QStringLiteral("WEG_EBgetrenntRadioButton"));
    auto* radios = new QHBoxLayout;
    radios->addWidget(WEG_EBGemeinsamRadioButton);
    radios->addWidget(WEG_EBgetrenntRadioButton);
    radios->addStretch(1);
    // Takes row 0 in the text columns, level with the step texts, and moves r on by hand, so the
    // first step starts in row 1.
    g->addLayout(radios, r++, 1, 1, 2);
    step(g, r, QStringLiteral("&1."), QStringLiteral("WEG-Abrechnung (Einzelabrechnung)"), QStringLiteral("WEGAbrButtonClick"), true);
    step(g, r, QStringLiteral("&2."), QStringLiteral("Rücklagen-Abrechnung"), QStringLiteral("WEGRuecklagenButtonClick"), true, QStringLiteral("Teil der WEG-Abrechnung (Einzelabrechnung)"));
    step(g, r, QStringLiteral("&3."), QStringLiteral("Veränderung des WEG-Geldbestandes, Entwicklung Bankkonten "), QStringLiteral("WEGGeldButtonClick"), false,
         QStringLiteral("Wichtiger Hinweis: Bitte zuerst \"2. Rücklagen-Abrechnung\" ausführen"));
    step(g, r, QStringLiteral("&4."), QStringLiteral("WEG-Abrechnung als Sammelliste"), QStringLiteral("WEGSammelListButtonClick"), false, hinweisWEG);
    step(g, r, QStringLiteral("&5."), QStringLiteral("Kontroll-Listen, Ust.-Liste und Liste der Guthaben/Nachzahlungen"), QStringLiteral("WEGKontrollListButtonClick"), false, hinweisWEG);
    step(g, r, QStringLiteral("&6."), QStringLiteral("Guthaben/Nachzahlungen sollstellen"), QStringLiteral("WEGGNButtonClick"), false, hinweisWEG);
    step(g, r, QStringLiteral("&7."), QStringLiteral("Anteile und Zählerstände speichern"), QStringLiteral("WEGAntZaehlerstaendeSpeichernClick"), false,
         QStringLiteral("Hinweis: Erst Speichern, wenn alle Anteile und Zähler richtig erfasst wurden"));
    step(g, r, QStringLiteral("&8."), QStringLiteral("Bescheinigung §35a"), QStringLiteral("cxButtonHDClick"), false, QStringLiteral(" \"1. WEG-Abrechnung\" bereits erstellt."));
    step(g, r, QStringLiteral("&9."), QStringLiteral("Abstimmung Rücklagen/Vermögen"), QStringLiteral("cxButtonRLVermoegenClick"), false,
         QStringLiteral(" \"2. Rücklagen Abrechnung\" bereits erstellt.  Rechnungsabgrenzungsposten gebucht  Mieten an Eigentümer ausbezahlt (SEV)"));
    g->setRowStretch(r + 1, 1);

    r = 0;
    cxTabSheetWIPL = sheet(QStringLiteral("cxTabSheetWIPL"), g);
    cxPageControlAbr->addTab(cxTabSheetWIPL, QStringLiteral("Wirtschaftsplan"));
    WiplEigRadioButton = new QRadioButton(QStringLiteral("Eigentümer"), cxTabSheetWIPL);
    WiplEigRadioButton->setObjectName(QStringLiteral("WiplEigRadioButton"));
    WiplEigRadioButton->setChecked(true);
    WiplBewRadioButton = new QRadioButton(QStringLiteral("Eigentümer und Bewohner gemeinsam"), cxTabSheetWIPL);
    WiplBewRadioButton->setObjectName(QStringLiteral("WiplBewRadioButton"));
    auto* wr = new QHBoxLayout;
    wr->addWidget(WiplEigRadioButton);
    wr->addWidget(WiplBewRadioButton);
    wr->addStretch(1);
    g->addLayout(wr, r++, 1, 1, 2);
    // The last argument stores the label of this step in WiplLabel1, so its text can be changed
    // later. The caption sent with the command is fixed here and does not follow such a change.
    step(g, r, QStringLiteral("&1."), QStringLiteral("Jahr eingeben"), QStringLiteral("WiplNeuesJahrButtonClick"), false, {}, nullptr, &WiplLabel1);
    step(g, r, QStringLiteral("&2."), QStringLiteral("Geplante Kosten für das neue Wirtschaftsjahr eingeben."), QStringLiteral("WiplGelanteKostenButtonClick"), false);
    // Both widgets of this step are kept, the button and its text, so that they can be handled
    // together from outside. A step given no pointers can be reached only by its object names.
    step(g, r, QStringLiteral("&2a."), QStringLiteral("Geplante Heizkosten eingeben (interne Heizkostenabrechnung)."), QStringLiteral("cxButton2aClick"), false, {}, &cxButton2a, &Label2a);
    step(g, r, QStringLiteral("&3."), QStringLiteral("Gesamtwirtschaftsplan Haus erstellen."), QStringLiteral("WiplGesButtonClick"), false);
    NullWCheckBox = new QCheckBox(QStringLiteral("Nullwerte unterdrücken"), cxTabSheetWIPL);
    NullWCheckBox->setObjectName(QStringLiteral("NullWCheckBox"));
    NichtUmlZuerstCheckBox = new QCheckBox(QStringLiteral("Konten zur Umlage auf evtl. Mieter zuerst"), cxTabSheetWIPL);
    NichtUmlZuerstCheckBox->setObjectName(QStringLiteral("NichtUmlZuerstCheckBox"));
    cbNullWGKosten = new QCheckBox(QStringLiteral("nur Positionen unterdrücken, deren alte und neue Plankosten 0 sind"), cxTabSheetWIPL);
    cbNullWGKosten->setObjectName(QStringLiteral("cbNullWGKosten"));
    SortCBox = new QComboBox(cxTabSheetWIPL);
    SortCBox->setObjectName(QStringLiteral("SortCBox"));
    SortCBox->addItems({QStringLiteral("Konto-Nr."), QStringLiteral("Kontenbezeichnung")});
    auto* opts = new QGridLayout;
    opts->addWidget(NullWCheckBox, 0, 0);
    opts->addWidget(NichtUmlZuerstCheckBox, 0, 1);
    opts->addWidget(cbNullWGKosten, 1, 0, 1, 2);
    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(new QLabel(QStringLiteral("Sortierung:"), cxTabSheetWIPL));
    sortRow->addWidget(SortCBox);
    sortRow->addStretch(1);
    opts->addLayout(sortRow, 2, 0, 1, 2);
    // The options belong to the plans made in step 4, so they take a row of their own between
    // steps 3 and 4. r goes from 9 to 10 here; leaving out the increment would put the next step
    // on top of them.
    g->addLayout(opts, r++, 1, 1, 2);
    step(g, r, QStringLiteral("&4."), QStringLiteral("Einzelwirtschaftspläne für Eigentümer erstellen. "), QStringLiteral("WiplEinzelnButtonClick"), true,
         QStringLiteral("Aufgrund der Planvorgaben erfolgt die Neuberechnung des Hausgeldes."));
    // The line break only shapes the label. step() turns it into a space for the caption, so the
    // sink receives a single line.
    step(g, r, QStringLiteral("&5."), QStringLiteral("Neue Hausgelder aufgrund der Einzelwirtschaftspläne  automatisch in die \nStammdaten der Eigentümer übernehmen."),
         QStringLiteral("WiplNeuHausgeldButtonClick"), false, QStringLiteral("Hausgeld rückwirkend sollstellen (Abrechnungsspitze). "));
    g->setRowStretch(r + 1, 1);

    // At most one of the two zero-value options is ticked.
    connect(cbNullWGKosten, &QCheckBox::toggled, this, [this](bool on) {
        // Only ticking acts. Clearing the other box makes it emit toggled(false), which its own
        // handler ignores, so the two cannot set each other off in turn. Both may be unticked at
        // once.
        if (on)
            NullWCheckBox->setChecked(false);
    });
    connect(NullWCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbNullWGKosten->setChecked(false);
    });
}

// Makes an empty tab page and returns its grid through the reference, replacing the grid of the
// tab before. Adding the page to the tab widget, with its title, is left to the caller.
QWidget* AbrechnungenPage::sheet(const QString& name, QGridLayout*& grid)
{
    auto* w = new QWidget(cxPageControlAbr);
    w->setObjectName(name);
    grid = new QGridLayout(w);
    grid->setContentsMargins(16, 14, 16, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    // Column 0 holds the fixed-width buttons, and the texts span columns 1 and 2. With the stretch
    // on column 2 the extra width goes to the texts and the buttons stay at the left edge.
    grid->setColumnStretch(2, 1);
    return w;
}

// Adds one numbered step: button and text side by side, the hint below if there is one, then a
// narrow gap. Both button and text send the same command. `row` is moved past everything added, by
// 2 without a hint and by 3 with one: a step with a hint that starts at row 2 uses rows 2 to 4 and
// leaves 5.
void AbrechnungenPage::step(QGridLayout* g, int& row, const QString& nr, const QString& text, const QString& command, bool bold,
                            const QString& hint, QPushButton** button, QLabel** label)
{
    // The grid must already be installed on its page, as sheet() does; otherwise there is no
    // parent here and the new widgets would start without one.
    QWidget* parent = g->parentWidget();
    auto* b = new QPushButton(nr, parent);
    // The suffixes keep the widgets of a step distinct. "MietGNButtonClick" gives
    // "MietGNButtonClickButton", "MietGNButtonClickLabel" and "MietGNButtonClickHint", so a lookup
    // by object name needs the full command with its suffix.
    b->setObjectName(command + QStringLiteral("Button"));
    b->setFixedWidth(44);
    auto* l = new CommandLabel(text, bold, parent);
    l->setObjectName(command + QStringLiteral("Label"));
    // Only the copy is changed; the label keeps its line break. "in die \nStammdaten" becomes "in
    // die  Stammdaten" with two spaces, as the one before the break stays.
    QString caption = text;
    caption.replace(u'\n', u' ');
    connect(b, &QPushButton::clicked, this, [this, command, caption] { m_sink(command, caption); });
    connect(l, &CommandLabel::clicked, this, [this, command, caption] { m_sink(command, caption); });
    // Aligned to the top so that the number stands beside the first line of a text that has two.
    g->addWidget(b, row, 0, Qt::AlignTop);
    g->addWidget(l, row, 1, 1, 2);
    ++row;
    if (!hint.isEmpty()) {
        auto* hl = new QLabel(hint, parent);
        hl->setObjectName(command + QStringLiteral("Hint"));
        QFont f = hl->font();
        f.setItalic(true);
        f.setPointSizeF(f.pointSizeF() * 0.9);
        hl->setFont(f);
        hl->setStyleSheet(QStringLiteral("color: #6a6a6a;"));
        g->addWidget(hl, row++, 1, 1, 2);
    }
    // An empty row of 6 pixels separates the steps. It is counted in `row` like the others, so the
    // next step starts below it.
    g->setRowMinimumHeight(row, 6);
    ++row;
    // Both pointers are optional, and a null one is skipped. The widgets belong to the tab page
    // either way, so a caller that stores them must not delete them.
    if (button)
        *button = b;
    if (label)
        *label = l;
}

// ---------------------------------------------------------------------------

BuchAnsichtPage::BuchAnsichtPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BuchAnsichtPage"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    StatusBuchPanel = new QFrame(this);
    StatusBuchPanel->setObjectName(QStringLiteral("StatusBuchPanel"));
    auto* h = new QHBoxLayout(StatusBuchPanel);
    h->setContentsMargins(6, 4, 6, 4);
    BuchAnsichtSpeedButton = new QToolButton(StatusBuchPanel);
    BuchAnsichtSpeedButton->setObjectName(QStringLiteral("BuchAnsichtSpeedButton"));
    BuchAnsichtSpeedButton->setIcon(themeIcon(QStringLiteral("go-home")));
    BuchAnsichtSpeedButton->setText(QStringLiteral("Buchungen"));
    BuchAnsichtSpeedButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BuchAnsichtSpeedButton->setToolTip(QStringLiteral("Zur Hauptansicht wechseln (Taste F3)"));
    BuchAnsichtSpeedButton->setAutoRaise(true);
    QFont bf = BuchAnsichtSpeedButton->font();
    bf.setBold(true);
    BuchAnsichtSpeedButton->setFont(bf);
    h->addWidget(BuchAnsichtSpeedButton);
    h->addSpacing(16);
    h->addWidget(new QLabel(QStringLiteral("Ansicht:"), StatusBuchPanel));
    BuchAnsichtComboBox = new QComboBox(StatusBuchPanel);
    BuchAnsichtComboBox->setObjectName(QStringLiteral("BuchAnsichtComboBox"));
    BuchAnsichtComboBox->addItems({QStringLiteral("Bankbuchungen"), QStringLiteral("Alle Buchungen"), QStringLiteral("Alle Buchungen (Split)")});
    h->addWidget(BuchAnsichtComboBox);
    h->addSpacing(10);
    h->addWidget(new QLabel(QStringLiteral("Zeitraum:"), StatusBuchPanel));
    AnzTageBuchCBox = new QComboBox(StatusBuchPanel);
    AnzTageBuchCBox->setObjectName(QStringLiteral("AnzTageBuchCBox"));
    AnzTageBuchCBox->addItems({QStringLiteral("Letzten 20 Buchungen"), QStringLiteral("Letzten 7 Tage"), QStringLiteral("Letzten 14 Tage"),
                               QStringLiteral("Letzten 30 Tage"), QStringLiteral("Letzten 90 Tage")});
    h->addWidget(AnzTageBuchCBox);
    h->addSpacing(10);
    // This button and the next are checkable, auto-exclusive and children of the same panel, so Qt
    // keeps one of them pressed, like radio buttons. BuchAnsichtSpeedButton stands in the same
    // panel but is not auto-exclusive and takes no part. The page starts with the current house.
    AktHausSpeedButton = new QToolButton(StatusBuchPanel);
    AktHausSpeedButton->setObjectName(QStringLiteral("AktHausSpeedButton"));
    AktHausSpeedButton->setIcon(themeIcon(QStringLiteral("go-home")));
    AktHausSpeedButton->setToolTip(QStringLiteral("Buchungen für aktuelles Objekt anzeigen"));
    AktHausSpeedButton->setCheckable(true);
    AktHausSpeedButton->setAutoExclusive(true);
    AktHausSpeedButton->setChecked(true);
    AlleHausSpeedButton = new QToolButton(StatusBuchPanel);
    AlleHausSpeedButton->setObjectName(QStringLiteral("AlleHausSpeedButton"));
    AlleHausSpeedButton->setIcon(themeIcon(QStringLiteral("network-workgroup")));
    AlleHausSpeedButton->setToolTip(QStringLiteral("Buchungen für alle Objekte anzeigen"));
    AlleHausSpeedButton->setCheckable(true);
    AlleHausSpeedButton->setAutoExclusive(true);
    h->addWidget(AktHausSpeedButton);
    h->addWidget(AlleHausSpeedButton);
    h->addSpacing(10);
    AktBuchStatusLabel = new QLabel(QStringLiteral("Aktualisiere Ansicht..."), StatusBuchPanel);
    AktBuchStatusLabel->setObjectName(QStringLiteral("AktBuchStatusLabel"));
    // Hidden from the start, so the notice does not show before someone calls show() on it. A
    // hidden widget takes no room in the layout.
    AktBuchStatusLabel->hide();
    h->addWidget(AktBuchStatusLabel);
    h->addStretch(1);
    v->addWidget(StatusBuchPanel);

    AktBuchDBGrid = new QTableView(this);
    AktBuchDBGrid->setObjectName(QStringLiteral("AktBuchDBGrid"));
    // Selection works by whole rows, one at a time, and cells cannot be edited. These settings
    // belong to the view and stay when a model is set later.
    AktBuchDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    AktBuchDBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    AktBuchDBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AktBuchDBGrid->setAlternatingRowColors(true);
    // With this policy the table opens no menu itself but emits customContextMenuRequested. The
    // popup menu made at the end is empty and not connected here, so whoever handles the signal
    // has to fill and open it.
    AktBuchDBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    AktBuchDBGrid->verticalHeader()->hide();
    AktBuchDBGrid->verticalHeader()->setDefaultSectionSize(22);
    AktBuchDBGrid->horizontalHeader()->setSectionsMovable(false);
    AktBuchDBGrid->horizontalHeader()->setHighlightSections(false);
    v->addWidget(AktBuchDBGrid, 1);
    // A child of the viewport, so it lies over the rows and not over the header. No layout manages
    // it, which is why resizeEvent has to place it.
    LeerLabel = new QLabel(QStringLiteral("< Keine Buchungen im eingestellen Zeitraum zur Anzeige >"), AktBuchDBGrid->viewport());
    LeerLabel->setObjectName(QStringLiteral("LeerLabel"));
    LeerLabel->setAlignment(Qt::AlignCenter);
    LeerLabel->setStyleSheet(QStringLiteral("color: #808080;"));
    BuchAnsichtPopupMenu = new QMenu(this);
    BuchAnsichtPopupMenu->setObjectName(QStringLiteral("BuchAnsichtPopupMenu"));
}

// Gives the notice the full width of the viewport, so that its centred text stays in the middle.
// It is a band 30 pixels high that starts 30 pixels below the top edge. A change of the viewport
// alone, without a new size of the page, does not pass through here.
void BuchAnsichtPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    LeerLabel->setGeometry(0, 30, AktBuchDBGrid->viewport()->width(), 30);
}

// ---------------------------------------------------------------------------

StartPage::StartPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelSuchBG"));
    auto* outer = new QVBoxLayout(this);
    // One part of the spare height goes above the card and two parts below, so with 300 pixels to
    // spare about 100 end up on top and the card sits a little above the middle.
    outer->addStretch(1);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("StartCard"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setMaximumWidth(640);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(28, 22, 28, 22);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(card);
    icon->setPixmap(themeIcon(QStringLiteral("go-home")).pixmap(48, 48));
    top->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Domvira"), card);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 2.2);
    tf.setBold(true);
    title->setFont(tf);
    top->addWidget(title);
    top->addStretch(1);
    v->addLayout(top);
    v->addSpacing(8);
    auto* hl = new QLabel(QStringLiteral("Aktuelles Objekt:"), card);
    QFont bf = hl->font();
    bf.setBold(true);
    hl->setFont(bf);
    v->addWidget(hl);
    HausLabel = new QLabel(card);
    HausLabel->setObjectName(QStringLiteral("StartHausLabel"));
    v->addWidget(HausLabel);
    auto* wl = new QLabel(QStringLiteral("Aktuelle Wohnung:"), card);
    wl->setFont(bf);
    v->addWidget(wl);
    WhgLabel = new QLabel(card);
    WhgLabel->setObjectName(QStringLiteral("StartWhgLabel"));
    v->addWidget(WhgLabel);
    v->addSpacing(10);
    auto* hint = new QLabel(QStringLiteral("F3: Buchungsansicht ein- und ausschalten"), card);
    hint->setStyleSheet(QStringLiteral("color: #707070;"));
    v->addWidget(hint);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The card gets two of four parts of the width, about 500 pixels on a page 1000 wide, up to
    // its maximum of 640. Beyond that the stretches at the sides share the rest and keep it
    // centred.
    row->addWidget(card, 2);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(2);
}

// ---------------------------------------------------------------------------

PlaceholderPage::PlaceholderPage(const QString& title, const QString& icon, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaceholderPage"));
    auto* outer = new QVBoxLayout(this);
    // Icon, title and notice form one block with a third of the spare height above it and two
    // thirds below.
    outer->addStretch(1);
    auto* ic = new QLabel(this);
    ic->setPixmap(themeIcon(icon).pixmap(64, 64));
    ic->setAlignment(Qt::AlignCenter);
    outer->addWidget(ic);
    auto* t = new QLabel(title, this);
    QFont f = t->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    t->setFont(f);
    t->setAlignment(Qt::AlignCenter);
    outer->addWidget(t);
    auto* info = new QLabel(QStringLiteral("Diese Seite ist in dieser Version noch nicht verfügbar."), this);
    info->setObjectName(QStringLiteral("PlaceholderInfo"));
    info->setAlignment(Qt::AlignCenter);
    info->setStyleSheet(QStringLiteral("color: #606060;"));
    outer->addWidget(info);
    outer->addStretch(2);
}

// ---------------------------------------------------------------------------

namespace {
// Makes a read-only table on a dataset that shows only the fields in `shown`, in that order. The
// dataset is the model itself, with no proxy between, so row numbers mean the same on both sides;
// a sorting proxy would break the synchronisation below. The view does not own the dataset, and
// the handlers hold a reference to it, so it must outlive the table.
QTableView* listGrid(Dataset& ds, const QStringList& shown, const QStringList& captions, QWidget* parent)
{
    // Captions are matched to fields by position and stop at the shorter list. They are stored in
    // the dataset and not in the view, so anything else that shows this dataset gets them too.
    for (int i = 0; i < shown.size() && i < captions.size(); ++i)
        ds.setCaption(shown[i], captions[i]);
    auto* g = new QTableView(parent);
    g->setModel(&ds);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    // Layout of the columns, kept as a function because it runs once now and again after every
    // reset, when the fields may be different ones. `shown` is copied into it, since the caller's
    // list is gone by then.
    auto apply = [g, &ds, shown] {
        for (int c = 0; c < ds.columnCount(); ++c)
            g->setColumnHidden(c, !shown.contains(ds.fieldNames().value(c), Qt::CaseInsensitive));
        // Moves the wanted columns to the front one by one, looking up the present position each
        // time because earlier moves shift the others. With the fields OSTRASSE, ONR, OBEZ, first
        // ONR goes from 1 to 0, then OBEZ from 2 to 1, and OSTRASSE ends up third. Fields the
        // dataset lacks are skipped.
        for (int i = 0; i < shown.size(); ++i) {
            const int c = ds.fieldIndex(shown[i]);
            if (c >= 0)
                g->horizontalHeader()->moveSection(g->horizontalHeader()->visualIndex(c), i);
        }
        // Has to come before the loop, which widens the measured widths by 16 pixels and applies a
        // minimum of 50 for the first column and 150 for the others: a measured 30 becomes 50 in
        // the first column and 150 elsewhere, a measured 140 in a later one becomes 156.
        g->resizeColumnsToContents();
        for (int i = 0; i < shown.size(); ++i)
            if (const int c = ds.fieldIndex(shown[i]); c >= 0)
                g->setColumnWidth(c, std::max(g->columnWidth(c) + 16, i == 0 ? 50 : 150));
        // The second field, the name of the house or unit in both uses below, takes the remaining
        // width of the table.
        if (const int c = ds.fieldIndex(shown.value(1)); c >= 0)
            g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        // A reset clears the current index of the view, so the row is taken from the dataset
        // again. A negative row means there is none to select.
        if (ds.currentRow() >= 0)
            g->selectRow(ds.currentRow());
    };
    // Connected after setModel, so the view's own reset has already run when the columns are laid
    // out: slots run in the order of their connection. The view as context object ends the
    // connection when the table is deleted.
    QObject::connect(&ds, &QAbstractItemModel::modelReset, g, apply);
    apply();
    // From table to dataset. It is tied to the selection model that setModel created; another
    // model would bring a new one that no longer moves the dataset. The comparison stops the echo:
    // a click on row 3 sets the dataset to 3, and a currentChanged(3) coming back finds the view
    // already there.
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g, [&ds](const QModelIndex& cur) {
        if (cur.isValid() && cur.row() != ds.currentRow())
            ds.setCurrentRow(cur.row());
    });
    // From dataset to table, for moves made elsewhere. A negative row leaves the selection as it
    // is, and a row that is already current is not selected again.
    QObject::connect(&ds, &Dataset::currentChanged, g, [g](int row) {
        if (row >= 0 && g->currentIndex().row() != row)
            g->selectRow(row);
    });
    return g;
}
}

HausListenPage::HausListenPage(Dataset& haeuser, Dataset& einheiten, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HausListenPage"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    // Houses above, units below, with a movable divider. Nothing on this page links the two
    // tables: the lower one shows whatever `einheiten` holds, so a restriction to the current
    // house has to be made in that dataset.
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* top = new QWidget(split);
    auto* tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    auto* hl = new QLabel(QStringLiteral("Häuser"), top);
    QFont f = hl->font();
    f.setBold(true);
    hl->setFont(f);
    tv->addWidget(hl);
    // Field names and captions must stay in the same order and number, since listGrid pairs them
    // by position. The parent is the upper half, but the table takes its place only when it is
    // added to the layout below.
    HausGrid = listGrid(haeuser, {QStringLiteral("ONR"), QStringLiteral("OBEZ"), QStringLiteral("OSTRASSE"), QStringLiteral("OPLZORT"),
                                  QStringLiteral("HMNAME"), QStringLiteral("HMTEL")},
                        {QStringLiteral("Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Straße"), QStringLiteral("PLZ Ort"),
                         QStringLiteral("Hausmeister"), QStringLiteral("Telefon")},
                        top);
    HausGrid->setObjectName(QStringLiteral("HausGrid"));
    tv->addWidget(HausGrid);
    auto* bottom = new QWidget(split);
    auto* bv = new QVBoxLayout(bottom);
    bv->setContentsMargins(0, 0, 0, 0);
    auto* wl = new QLabel(QStringLiteral("Wohnungen"), bottom);
    wl->setFont(f);
    bv->addWidget(wl);
    EinhGrid = listGrid(einheiten, {QStringLiteral("ENR"), QStringLiteral("EBEZ"), QStringLiteral("BNAME"), QStringLiteral("BTEL"),
                                    QStringLiteral("ENAME"), QStringLiteral("ETEL1")},
                         {QStringLiteral("Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Bewohner"), QStringLiteral("Telefon Bewohner"),
                          QStringLiteral("Eigentümer"), QStringLiteral("Telefon Eigentümer")},
                         bottom);
    EinhGrid->setObjectName(QStringLiteral("EinhGrid"));
    bv->addWidget(EinhGrid);
    // Adding them one after the other fixes the order in the splitter, whatever the order in which
    // the two halves were made.
    split->addWidget(top);
    split->addWidget(bottom);
    v->addWidget(split);
}

}
