/*
 * Shows one group of fields per kind of share and moves amounts and texts between those widgets
 * and an HDAnteile. The caller sets the head, the account fields and BuchBetrag, fills the shares
 * with setAnteile() and then shows the dialog. showEvent() keeps a snapshot of the amounts, and
 * done() writes it back unless the result is Accepted, so after OK the caller reads the new shares
 * with anteile(). While the user types, leaving a field runs the conversion in HDBuch, recolours
 * the groups or adds a new text to the lists. Lists and tax settings outlast the dialog through
 * Vars and the ini file.
 */
#include "accounting/ui/THDBetragEditDlg.h"
#include "accounting/BuchenRegeln.h"
#include "accounting/ui/DialogLeiste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/TNumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

THDBetragEditDlg* HDBetragEditDlg = nullptr;

namespace {
// Entry 0 is a filler so that the kind, 1 to 4, indexes the array directly; m_art follows the same
// scheme.
const char* const kCaptions[5] = {
    "",
    " 1. Personalkosten für geringfügige Beschäftigungsverhältnisse im Privathaushalt (§ 35 a Abs. 1 EStG)",
    " 2. Personalkosten für sozialversicherungspflichtige Beschäftigungsverhältnisse im Privathaushalt (§ 35 a Abs. 2 EStG)",
    " 3. Haushaltsnahe Dienstleistungen, Hilfe im Haushalt (§ 35 a Abs. 2 EStG)",
    " 4. Handwerkerleistungen (§ 35 a Abs. 3 EStG)"};

// The constructor reads from this section and einstellungenSpeichern() writes to it, so both have
// to go through here.
QString sektion() { return QStringLiteral("HDBUCH"); }

// The object name is more than a label: OKBtnClick() finds the field to focus by the name that
// HDBuch::pruefen() returns, so renaming a field here means renaming it there.
TNumberEdit* betragEdit(QWidget* parent, const QString& name)
{
    auto* e = new TNumberEdit(parent);
    e->setObjectName(name);
    e->setDisplayFormat(QStringLiteral(",0.00"));
    e->setMaximumWidth(120);
    e->setValue(0.0);
    return e;
}
}

THDBetragEditDlg::THDBetragEditDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("HDBetragEditDlg"));
    setWindowTitle(QStringLiteral("Anteil Haushaltsnahe Dienstleistungen, Handwerkerleistungen, Personalkosten nach §35a EStG"));
    auto* main = new QVBoxLayout(this);
    const DialogLeiste leiste = dialogLeiste(main, this, QStringLiteral("OKBtn"), QStringLiteral("&OK"), QKeySequence(), 474);
    connect(leiste.aktion, &QPushButton::clicked, this, &THDBetragEditDlg::OKBtnClick);

    auto* kopf = new QGridLayout;
    auto kopfLabel = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    m_datum = kopfLabel(QStringLiteral("LabelDatum"));
    m_konto = kopfLabel(QStringLiteral("LabelKonto"));
    // Unlike the other head labels this one is not filled by setKopf(); showEvent() sets it from
    // the account lookup.
    m_umlage = new QLabel(this);
    m_umlage->setObjectName(QStringLiteral("Label1"));
    m_text = kopfLabel(QStringLiteral("LabelText"));
    m_betrag = kopfLabel(QStringLiteral("LabelBetrag"));
    kopf->addWidget(new QLabel(QStringLiteral("Datum:"), this), 0, 0);
    kopf->addWidget(m_datum, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Betrag:"), this), 0, 2);
    kopf->addWidget(m_betrag, 0, 3);
    kopf->addWidget(new QLabel(QStringLiteral("Konto:"), this), 1, 0);
    kopf->addWidget(m_konto, 1, 1, 1, 3);
    kopf->addWidget(m_umlage, 2, 1, 1, 3);
    kopf->addWidget(new QLabel(QStringLiteral("Text:"), this), 3, 0);
    kopf->addWidget(m_text, 3, 1, 1, 3);
    kopf->setColumnStretch(1, 1);
    main->addLayout(kopf);

    const IniFile ini(TVars::DomvIniFileName());
    // m_art[0] is skipped and keeps its null pointers, so loops over the kinds have to start at 1.
    for (int art = 1; art <= 4; ++art) {
        Art& a = m_art[size_t(art)];
        auto* gruppe = new QGroupBox(this);
        gruppe->setObjectName(QStringLiteral("GroupBox%1").arg(art));
        auto* g = new QGridLayout(gruppe);
        a.caption = new QLabel(QString::fromUtf8(kCaptions[art]), gruppe);
        a.caption->setObjectName(QStringLiteral("Art%1Label").arg(art));
        a.caption->setAutoFillBackground(true);
        g->addWidget(a.caption, 0, 0, 1, 6);
        a.betrag = betragEdit(gruppe, QStringLiteral("Betrag%1Edit").arg(art));
        a.text = new QComboBox(gruppe);
        a.text->setObjectName(QStringLiteral("Text%1CBox").arg(art));
        a.text->setEditable(true);
        // Typed text is not inserted by the combo box itself; textMerken() does that, because the
        // partner kind has to receive it too.
        a.text->setInsertPolicy(QComboBox::NoInsert);
        a.text->setMinimumWidth(260);
        // Kinds 1 and 2 share one list of texts, kinds 3 and 4 the other. Without Vars the boxes
        // start empty.
        a.text->addItems(art <= 2 ? (Vars ? Vars->HDTaetigkeiten : QStringList()) : (Vars ? Vars->HDDienstleistungen : QStringList()));
        // Filling an empty combo box selects its first entry. Undoing that keeps a kind without a
        // share from showing a text nobody chose.
        a.text->setCurrentIndex(-1);
        a.text->setEditText({});
        const QString betragCaption = art <= 2 ? QStringLiteral("Aufwendungen:")
                                    : art == 3 ? QStringLiteral("Arbeitskosten:")
                                               : QStringLiteral("Arbeitskosten*:");
        g->addWidget(new QLabel(betragCaption, gruppe), 1, 0);
        g->addWidget(a.betrag, 1, 1);
        g->addWidget(new QLabel(art <= 2 ? QStringLiteral("Art der Tätigkeit:") : QStringLiteral("Art der Leistung:"), gruppe), 1, 2);
        g->addWidget(a.text, 1, 3, 1, 3);
        // For kinds 1 and 2 the pointers set in this branch stay null, which is why the other
        // methods test for art >= 3 or loop from 3 before using them.
        if (art >= 3) {
            a.material = betragEdit(gruppe, QStringLiteral("Betrag%1MaterialEdit").arg(art));
            a.gesamt = betragEdit(gruppe, QStringLiteral("Betrag%1GesEdit").arg(art));
            a.netto = new QCheckBox(QStringLiteral("Arbeitskosten Netto eingeben und "), gruppe);
            a.netto->setObjectName(QStringLiteral("CheckBoxAK%1").arg(art));
            a.satz = new QComboBox(gruppe);
            a.satz->setObjectName(QStringLiteral("BMwstCBox%1").arg(art));
            // Slot n ends up at list index n - 1, so the default index 2 below means slot 3.
            for (int slot = 1; slot <= 8; ++slot)
                a.satz->addItem(BuchenRegeln::SatzText(BuchenRegeln::SlotSatz(slot, Vars ? Vars->MwStSatz : std::array<double, 9>{})));
            a.netto->setChecked(ini.readBool(sektion(), QStringLiteral("AK%1NETTO").arg(art), false));
            // The ini file holds the position in the list, not the rate, so a stored choice
            // follows its slot when the rates change. The clamp keeps a stray value usable: a
            // stored 12 becomes 7, the last entry.
            a.satz->setCurrentIndex(std::clamp(ini.readInteger(sektion(), QStringLiteral("AK%1USTINDEX").arg(art), 2), 0, 7));
            g->addWidget(new QLabel(QStringLiteral("Materialkosten:"), gruppe), 2, 0);
            g->addWidget(a.material, 2, 1);
            g->addWidget(new QLabel(QStringLiteral("Gesamtbetrag:"), gruppe), 3, 0);
            g->addWidget(a.gesamt, 3, 1);
            auto* netto = new QHBoxLayout;
            netto->addWidget(a.netto);
            netto->addWidget(a.satz);
            netto->addWidget(new QLabel(QStringLiteral("%  automatisch Ust."), gruppe));
            netto->addStretch(1);
            g->addLayout(netto, 2, 2, 1, 4);
            g->addWidget(new QLabel(QStringLiteral("nach Eingabe addieren"), gruppe), 3, 2, 1, 4);
            // The lambdas capture the kind by value, since the loop variable is gone when the
            // signal arrives. Only the labour amount of kinds 3 and 4 goes through the conversion;
            // the other amount fields wired here just refresh the colours.
            connect(a.betrag, &QLineEdit::editingFinished, this, [this, art] { arbeitskostenVerlassen(art); });
            connect(a.material, &QLineEdit::editingFinished, this, [this] { ArtenFaerben(); });
            if (art == 4)
                connect(a.gesamt, &QLineEdit::editingFinished, this, [this] { ArtenFaerben(); });
            a.satz->installEventFilter(this);
        } else {
            connect(a.betrag, &QLineEdit::editingFinished, this, [this] { ArtenFaerben(); });
        }
        connect(a.text->lineEdit(), &QLineEdit::editingFinished, this, [this, art] { textMerken(art); });
        a.text->installEventFilter(this);
        main->addWidget(gruppe);
    }

    auto* hinweis = new QHBoxLayout;
    auto* wichtig = new QLabel(QStringLiteral("Wichtiger Hinweis!"), this);
    wichtig->setObjectName(QStringLiteral("LabelWichtig"));
    wichtig->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    auto* lesen = new QPushButton(QStringLiteral("Bitte lesen"), this);
    lesen->setObjectName(QStringLiteral("ButtonBitteLesen"));
    // Buttons in a QDialog are auto-default, so without this Enter could open the notice.
    lesen->setAutoDefault(false);
    connect(lesen, &QPushButton::clicked, this, &THDBetragEditDlg::ButtonBitteLesenClick);
    hinweis->addWidget(wichtig);
    hinweis->addWidget(lesen);
    hinweis->addStretch(1);
    main->addLayout(hinweis);
    // The dialog is pinned to the size its layout asks for and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The first instance registers itself and a further one leaves the pointer alone. The
    // destructor clears it only if it points to the dying object, so a second dialog cannot
    // unregister the first.
    if (!HDBetragEditDlg)
        HDBetragEditDlg = this;
}

THDBetragEditDlg::~THDBetragEditDlg()
{
    if (HDBetragEditDlg == this)
        HDBetragEditDlg = nullptr;
}

// Takes finished display strings. The account text is used again in the message of showEvent(), so
// this has to be called before showing.
void THDBetragEditDlg::setKopf(const QString& datum, const QString& konto, const QString& text, const QString& betrag)
{
    m_datum->setText(datum);
    m_konto->setText(konto);
    m_text->setText(text);
    m_betrag->setText(betrag);
}

// Sets the value and has the field show it. Both are needed, because anteile() calls ParseText()
// before reading and so depends on the text matching the value.
void THDBetragEditDlg::setzen(TNumberEdit* e, double wert)
{
    e->setValue(wert);
    e->ShowValue();
}

// Parses the fields first, so an amount that is typed but not yet left counts as well. Texts come
// back trimmed. The total and material entries of kinds 1 and 2 keep whatever HDAnteile starts
// with, as those kinds have no such fields.
HDAnteile THDBetragEditDlg::anteile() const
{
    HDAnteile a;
    for (int art = 1; art <= 4; ++art) {
        const Art& k = m_art[size_t(art)];
        k.betrag->ParseText();
        a.betrag[art] = k.betrag->Value();
        a.text[art] = k.text->currentText().trimmed();
        if (art >= 3) {
            k.gesamt->ParseText();
            k.material->ParseText();
            a.gesamt[art] = k.gesamt->Value();
            a.material[art] = k.material->Value();
        }
    }
    return a;
}

// Setting values from code does not emit editingFinished, so no conversion runs here. The snapshot
// and the vorher values are not touched either; showEvent() takes them, so shares belong in the
// dialog before it is shown.
void THDBetragEditDlg::setAnteile(const HDAnteile& a)
{
    for (int art = 1; art <= 4; ++art) {
        Art& k = m_art[size_t(art)];
        setzen(k.betrag, a.betrag[art]);
        k.text->setEditText(a.text[art]);
        if (art >= 3) {
            setzen(k.gesamt, a.gesamt[art]);
            setzen(k.material, a.material[art]);
        }
    }
    ArtenFaerben();
}

void THDBetragEditDlg::betraegeLeeren()
{
    HDAnteile a = anteile();
    for (int art = 1; art <= 4; ++art)
        a.betrag[art] = a.gesamt[art] = a.material[art] = 0.0;
    setAnteile(a);
}

// Spontaneous events come from the window system, for example when a minimised window returns.
// Taking the snapshot again then would make Cancel restore half-edited amounts.
void THDBetragEditDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    TVars::ApplyVistaLook(this);
    m_gemerkt = anteile();
    // The amounts already present count as converted: a field that opens with 100.00 starts with
    // vorher = 100.00, and that is what the first leave is compared with.
    for (int art = 3; art <= 4; ++art)
        m_art[size_t(art)].vorher = m_gemerkt.betrag[art];
    // Needs HausNr, KontoNr and HausArt from the caller. The message for an account that cannot be
    // allocated comes last, when snapshot, label and colours are already in place.
    const HDKontoHinweis h = HDBuch::kontoHinweis(m_db, HausNr, KontoNr, HausArt);
    m_umlage->setText(h.umlage);
    ArtenFaerben();
    if (h.nichtUmlagefaehig)
        MsgDlg(HDBuch::nichtUmlagefaehigMeldung(m_konto->text()), MsgKind::Information);
}

// Marks a kind as used by its labour amount alone; total and material do not count. The small
// threshold absorbs floating point remainders while negative amounts still count: -12.50 marks the
// kind, 0.00005 does not.
void THDBetragEditDlg::ArtenFaerben()
{
    for (int art = 1; art <= 4; ++art) {
        Art& k = m_art[size_t(art)];
        k.betrag->ParseText();
        const bool belegt = std::abs(k.betrag->Value()) > 0.0001;
        const QString farbe = belegt ? QStringLiteral("background: white;") : QString();
        k.caption->setStyleSheet(farbe);
        // Exposes the state as a property, so it can be read without parsing the style sheet.
        k.caption->setProperty("belegt", belegt);
        // The selector limits the white background to the combo box itself; a bare rule would also
        // reach its child widgets.
        k.text->setStyleSheet(belegt ? QStringLiteral("QComboBox { background: white; }") : QString());
    }
}

// Valid for kinds 3 and 4 only, since the check box, rate and total are null for the others. The
// calculation is left to HDBuch, which gets the current fields, the previous result and the
// booking amount.
void THDBetragEditDlg::arbeitskostenVerlassen(int art)
{
    Art& k = m_art[size_t(art)];
    k.betrag->ParseText();
    k.gesamt->ParseText();
    k.material->ParseText();
    // Percent to fraction: an entry read as 19 is passed on as 0.19.
    const double satz = BuchenRegeln::SatzAusText(k.satz->currentText()) / 100.0;
    const HDArbeitskosten r = HDBuch::arbeitskostenVerlassen(k.betrag->Value(), k.vorher, k.netto->isChecked(), satz, BuchBetrag,
                                                             k.gesamt->Value(), k.material->Value());
    if (!r.geaendert)
        return;
    // The next leave hands this value back in. It is how an amount that was already converted can
    // be told from a newly typed one.
    k.vorher = r.vorher;
    setzen(k.betrag, r.betrag);
    setzen(k.gesamt, r.gesamt);
    setzen(k.material, r.material);
    ArtenFaerben();
}

void THDBetragEditDlg::textMerken(int art)
{
    const QString text = m_art[size_t(art)].text->currentText().trimmed();
    if (text.isEmpty())
        return;
    // Finds the other kind with the same list: 1 and 2 add up to 3, 3 and 4 to 7. So art 3 gives 7
    // - 3 = 4.
    const int partner = art <= 2 ? 3 - art : 7 - art;
    for (int a : {art, partner}) {
        QComboBox* c = m_art[size_t(a)].text;
        // The search is exact and case-sensitive, so "Garten" and "garten" become two entries.
        if (c->findText(text) < 0) {
            // Adding the first entry to an empty box selects it and replaces the edit text.
            // Restoring the old text matters above all for the partner, whose own text must
            // survive.
            const QString alt = c->currentText();
            c->addItem(text);
            c->setEditText(alt);
        }
    }
}

// A failed check keeps the dialog open. The focus is set after the message, so that it stays on
// the faulty field once the message box is gone.
void THDBetragEditDlg::OKBtnClick()
{
    const HDPruefung p = HDBuch::pruefen(anteile());
    if (!p.ok()) {
        MsgDlg(p.meldung, MsgKind::Information);
        if (auto* w = findChild<QWidget*>(p.feld))
            w->setFocus();
        return;
    }
    accept();
}

void THDBetragEditDlg::ButtonBitteLesenClick()
{
    MsgDlg(QStringLiteral("Wichtiger Hinweis!\r\rDa Hausverwaltungen nicht am vereinfachten Haushaltsscheckverfahren teilnehmen "
                          "können, sind Personalkosten für Minijobs unter 3. Haushaltsnahe Dienstleistungen auszuweisen.\r\r"
                          "Hinweise zur Bescheinigung über haushaltsnahe Dienstleistungen finden Sie in der Programmhilfe "
                          "unter dem Stichwort \"§35a\"."),
           MsgKind::Information);
}

// Accept, reject and closing the window all end here, so the restore covers each way out. Without
// OK only the amounts go back to the snapshot; edited texts stay, and lists and settings are saved
// in either case.
void THDBetragEditDlg::done(int r)
{
    if (r != QDialog::Accepted) {
        HDAnteile a = anteile();
        for (int art = 1; art <= 4; ++art) {
            a.betrag[art] = m_gemerkt.betrag[art];
            a.gesamt[art] = m_gemerkt.gesamt[art];
            a.material[art] = m_gemerkt.material[art];
        }
        setAnteile(a);
    }
    if (Vars) {
        auto items = [](QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            l.sort(Qt::CaseInsensitive);
            return l;
        };
        // One box per pair is enough, because textMerken() adds each new text to both partners.
        // The sorted order shows up in the boxes when a dialog is next built.
        Vars->HDTaetigkeiten = items(m_art[1].text);
        Vars->HDDienstleistungen = items(m_art[3].text);
    }
    einstellungenSpeichern();
    QDialog::done(r);
}

// Writes the keys the constructor reads; only kinds 3 and 4 have these controls.
void THDBetragEditDlg::einstellungenSpeichern()
{
    IniFile ini(TVars::DomvIniFileName());
    for (int art = 3; art <= 4; ++art) {
        ini.writeBool(sektion(), QStringLiteral("AK%1NETTO").arg(art), m_art[size_t(art)].netto->isChecked());
        ini.writeInteger(sektion(), QStringLiteral("AK%1USTINDEX").arg(art), m_art[size_t(art)].satz->currentIndex());
    }
}

// Catches plain Enter in the combo boxes before they or the dialog see it and hands it to
// EnterToTab(); a result of true stops the event there. Enter with a modifier takes the normal
// path.
bool THDBetragEditDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier)
            return TVars::EnterToTab(qobject_cast<QWidget*>(o), k, this);
    }
    return QDialog::eventFilter(o, e);
}

}
