// Opening, showing and loading the unit dialog, and closing it.
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/Einheiten.h"
#include "masterdata/VereinbarteZahlungen.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TEStammDlg.h"
#include "core/datamod/TU1_DM.h"
#include "masterdata/ui/TNumAusDlg.h"
#include "masterdata/ui/TStaffelFrameDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Runs the unit dialog from opening to closing. NeueEinheit() creates and prefills a unit's
// records before exec(), while Bearbeiten() sets a savepoint for an existing one; in both cases
// the first showEvent() leads through anzeigen() to EinheitLaden(), which fills the tenant and
// owner pages according to Modus. A table of bindings carries values between datasets and controls
// in both directions. m_laden and m_bereit keep change handlers quiet while controls are filled by
// code. done() discards or keeps the edits and closes the datasets, after which the opening method
// commits or rolls back.
Q_LOGGING_CATEGORY(lcEStamm, "domv.estamm")

namespace domv {

namespace {

// NULL becomes an invalid QDate, which stands for "no date" throughout the dialog. A value with a
// time of day loses that part here, so comparisons made through this function look at the day
// alone.
QDate datumAus(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

// Pads with leading zeros to at least three digits: 7 becomes "007", 42 becomes "042". Larger
// numbers are not cut, so 1234 stays "1234".
QString nr3(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Shows a number in the control's own display format. The text is parsed straight afterwards so
// that Value() belongs to what is displayed and not to an earlier entry.
void zahlSetzen(TNumberEdit* e, double v)
{
    e->setText(formatFloat(e->DisplayFormat(), v));
    e->ParseText();
}

// Sets the text without emitting editTextChanged. The mirroring between the two kind boxes
// therefore does not run, and a caller that wants both boxes alike has to set both.
void comboText(QComboBox* c, const QString& t)
{
    QSignalBlocker b(c);
    c->setEditText(t);
}

}

// ---- Wiring ------------------------------------------------------------------------

void TEStammDlg::verbinden()
{
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { CancelBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(226); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int seite) { seiteGewechselt(seite); });
    connect(m_personenBtn, &QPushButton::clicked, this,
            Fensterteile::geschuetzt(this, [this] { personenDialog(m_pages->currentIndex() != SeiteBewohner && Modus != 0 ? false : true); }));
    for (QPushButton* b : m_spaeterKnoepfe)
        connect(b, &QPushButton::clicked, this, [this, b] { spaeter(b->text()); });

    // The designation, the kind and the meter numbers stand on both pages.
    connect(m_ebez, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_eigEbez->text() != t)
            m_eigEbez->setText(t);
    });
    connect(m_eigEbez, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_ebez->text() != t)
            m_ebez->setText(t);
    });
    connect(m_art, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (m_eigArt->currentText() != t)
            comboText(m_eigArt, t);
    });
    connect(m_eigArt, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (m_art->currentText() != t)
            comboText(m_art, t);
    });
    // Row i of the first page is paired with row i of the second. The pointers are captured by
    // value because the loop variables are gone by the time the signals arrive.
    for (int i = 0; i < 16; ++i) {
        QLineEdit* a = m_zaehlerNr[0][i];
        QLineEdit* b = m_zaehlerNr[1][i];
        connect(a, &QLineEdit::textChanged, b, [b](const QString& t) {
            if (b->text() != t)
                b->setText(t);
        });
        connect(b, &QLineEdit::textChanged, a, [a](const QString& t) {
            if (a->text() != t)
                a->setText(t);
        });
    }

    // Runs when the field is left, not on each keystroke; otherwise nameVerlassen() would fill an
    // empty account holder with the first letter typed and then leave it at that, as it does not
    // overwrite text.
    connect(m_vname, &QLineEdit::editingFinished, this, [this] { nameVerlassen(); });
    connect(m_name, &QLineEdit::editingFinished, this, [this] { nameVerlassen(); });
    for (int i = 1; i <= 8; ++i) {
        // A changed tenant amount affects both the monthly total and the VAT split; the owner's
        // amounts below feed a total only.
        connect(m_bewZ.betrag[i], &QLineEdit::editingFinished, this, [this] {
            ZahlungSummeAnzeigen(true);
            UstAufteilung();
        });
        connect(m_eigZ.betrag[i], &QLineEdit::editingFinished, this, [this] { ZahlungSummeAnzeigen(false); });
    }
    // During the first load m_bereit is still false and this handler does nothing; bewohnerLaden()
    // sets the visibility of the date fields itself.
    connect(m_geb1, &QCheckBox::toggled, this, [this](bool an) {
        if (m_bereit)
            m_gebDatum1->setVisible(an);
    });
    connect(m_geb2, &QCheckBox::toggled, this, [this](bool an) {
        if (m_bereit)
            m_gebDatum2->setVisible(an);
    });
    connect(m_status, &QComboBox::currentIndexChanged, this, [this](int i) { StatusCBoxChange(i); });
    // Unticking drops the waiting person along with the date and the caption. m_warteNr is a plain
    // member and not a bound control, so it has to be cleared by hand. Nothing is cleared while
    // loading or when the tenant record is not being edited.
    connect(m_warte, &QCheckBox::clicked, this, [this](bool an) {
        if (an || m_laden || !m_bewohner.isEditing())
            return;
        m_warteDatum->setDatum({});
        m_warteNr = QVariant();
        m_warteLabel->clear();
    });
    connect(m_eigennutzer, &QCheckBox::clicked, this, Fensterteile::geschuetzt(this, [this] { EigennutzerCBoxClick(); }));

    // Direct debit and standing order exclude each other; a box unchecked here does not run its own rule.
    auto ausschliessend = [this](QCheckBox* an, QCheckBox* aus) {
        connect(an, &QCheckBox::clicked, this, [this, an, aus] {
            if (m_bereit && an->isChecked() && aus->isChecked())
                aus->setChecked(false);
        });
    };
    ausschliessend(m_bewLast, m_bewDauer);
    ausschliessend(m_bewDauer, m_bewLast);
    ausschliessend(m_eigLast, m_eigDauer);
    ausschliessend(m_eigDauer, m_eigLast);
    // The further addresses are read when their page is opened. While a unit is loading this is
    // skipped, because bewohnerLaden() makes the call itself once the new parameters are set.
    connect(m_bewNotebook, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == BewBank)
            m_sepaPanel->setVisible(m_bewLast->isChecked());
        if (seite == BewAdressen && !m_laden)
            WeitereAdressenLaden();
    });

    // Graduated and index rent exclude each other.
    connect(m_staffelMiete, &QCheckBox::clicked, this, [this] {
        if (!m_bereit || m_laden)
            return;
        if (m_staffelMiete->isChecked())
            m_indexMiete->setChecked(false);
        // Only a new unit has amounts that can be typed, so only there does the box change the
        // steps button and the lock on the first amount. betraegeNurLesen() reads the box again,
        // so the call must follow the change.
        if (NeueEinheitModus) {
            m_bewZ.staffel[1]->setVisible(m_staffelMiete->isChecked());
            betraegeNurLesen(true, false);
        }
    });
    // Acts on ticking only. The graduated box is cleared before betraegeNurLesen() runs, since a
    // box still ticked would keep the first amount of a new unit locked. The index details are
    // opened last, when the page already shows the new state.
    connect(m_indexMiete, &QCheckBox::clicked, this, Fensterteile::geschuetzt(this, [this] {
                if (!m_bereit || m_laden || !m_indexMiete->isChecked())
                    return;
                m_staffelMiete->setChecked(false);
                if (NeueEinheitModus) {
                    m_bewZ.staffel[1]->setVisible(false);
                    betraegeNurLesen(true, false);
                }
                IndexmieteDetails();
            }));
    connect(m_gewerblich, &QCheckBox::clicked, this, [this] { UstAufteilung(); });
    connect(m_mwst, &QComboBox::currentIndexChanged, this, [this] { UstAufteilung(); });
}

// ---- Bound controls ------------------------------------------------------------------

void TEStammDlg::laden(Dataset& ds)
{
    for (const Bindung& b : m_bindungen) {
        if (b.ds != &ds)
            continue;
        // A closed dataset, or an empty one that is not being edited, yields an empty value for
        // every column. The controls are then cleared instead of keeping the values of the unit
        // shown before.
        const QVariant v = ds.isOpen() && (!ds.isEmpty() || ds.isEditing()) ? ds.value(b.spalte) : QVariant();
        // The casts below are unchecked, so a binding's kind must match the class of its widget:
        // Text needs a QLineEdit, Ganzzahl a TNumberEdit, and so on. A wrong entry in the table
        // would be undefined behaviour, not an error message.
        switch (b.art) {
        case Bindung::Text:
            static_cast<QLineEdit*>(b.w)->setText(v.toString().trimmed());
            break;
        case Bindung::Memo:
            static_cast<QPlainTextEdit*>(b.w)->setPlainText(v.toString());
            break;
        case Bindung::Datum:
            static_cast<Datumsfeld*>(b.w)->setDatum(datumAus(v));
            break;
        case Bindung::JaNein:
            // Anything but "J" counts as no, including NULL. The trimming matters for columns that
            // come back padded with blanks.
            static_cast<QCheckBox*>(b.w)->setChecked(v.toString().trimmed() == u"J");
            break;
        case Bindung::Ganzzahl: {
            auto* n = static_cast<TNumberEdit*>(b.w);
            // NULL leaves the field empty, so that it stays distinct from a stored 0;
            // uebernehmen() turns the empty field back into NULL.
            n->setText(v.isNull() ? QString() : QString::number(v.toInt()));
            n->ParseText();
            break;
        }
        case Bindung::Auswahl:
            comboText(static_cast<QComboBox*>(b.w), v.toString().trimmed());
            break;
        }
    }
}

// The counterpart of laden(): takes the controls' contents back into the dataset. The kinds
// handled here compare first and write only what differs, so an untouched control does not mark
// its column as changed. The dataset is not posted here.
void TEStammDlg::uebernehmen(Dataset& ds)
{
    for (const Bindung& b : m_bindungen) {
        if (b.ds != &ds)
            continue;
        switch (b.art) {
        case Bindung::Text:
            Fensterteile::uebernehmen(ds, b.spalte, static_cast<QLineEdit*>(b.w)->text());
            break;
        case Bindung::Auswahl:
            Fensterteile::uebernehmen(ds, b.spalte, static_cast<QComboBox*>(b.w)->currentText());
            break;
        case Bindung::Memo: {
            // The text is compared untrimmed, as laden() shows it untrimmed. An emptied memo is
            // stored as NULL; if the column was NULL already, both sides compare as empty strings
            // and nothing is written.
            const QString t = static_cast<QPlainTextEdit*>(b.w)->toPlainText();
            if (t != ds.value(b.spalte).toString())
                ds.setValue(b.spalte, t.isEmpty() ? QVariant() : QVariant(t));
            break;
        }
        case Bindung::Datum: {
            const QDate d = static_cast<Datumsfeld*>(b.w)->datum();
            // Both sides go through the same conversion, so two missing dates are equal and a time
            // of day in the column does not count as a change.
            if (d != datumAus(ds.value(b.spalte)))
                ds.setValue(b.spalte, d.isValid() ? QVariant(d) : QVariant());
            break;
        }
        case Bindung::JaNein: {
            const bool an = static_cast<QCheckBox*>(b.w)->isChecked();
            // A column that is NULL differs from both letters. Its box was shown unticked, so "N"
            // is written the first time the record is taken over.
            if (ds.value(b.spalte).toString().trimmed() != (an ? u"J" : u"N"))
                ds.setValue(b.spalte, an ? QStringLiteral("J") : QStringLiteral("N"));
            break;
        }
        case Bindung::Ganzzahl: {
            auto* n = static_cast<TNumberEdit*>(b.w);
            // Parses first, since the text may have been typed without the field having evaluated
            // it yet. Decimals are cut off, not rounded: 12.7 is stored as 12.
            n->ParseText();
            const QVariant neu = n->text().trimmed().isEmpty() ? QVariant() : QVariant(int(n->Value()));
            // The second half covers the empty case: a plain QVariant() and a typed NULL from the
            // database can compare as different although both mean "no number".
            if (neu != ds.value(b.spalte) && !(neu.isNull() && ds.value(b.spalte).isNull()))
                ds.setValue(b.spalte, neu);
            break;
        }
        }
    }
}

// True as soon as one date cannot be accepted. Bound date fields hidden within the dialog are
// passed over, so they cannot block the user with something he does not see.
bool TEStammDlg::datumUngueltig() const
{
    for (const Bindung& b : m_bindungen)
        if (b.art == Bindung::Datum && b.w->isVisibleTo(this) && !static_cast<Datumsfeld*>(b.w)->gueltig())
            return true;
    // For a new unit both start dates must be filled in, whatever page is showing. NeueEinheit()
    // presets both to the first of the current month.
    for (const Zeilen* z : {&m_bewZ, &m_eigZ})
        if (NeueEinheitModus && !z->beginn->datum().isValid())
            return true;
    return false;
}

// ---- Opening -----------------------------------------------------------------------

void TEStammDlg::hausLaden()
{
    m_objekte.close();
    m_objekte.setParam(QStringLiteral("IONR"), Vars->AktONR);
    m_objekte.open();
    // The list is emptied first because it is appended to. WFREI1 lands at index 0, WFREI12 at
    // index 11, matching the loop from 0 to 11 in anzeigen().
    m_freifelder.clear();
    for (int i = 1; i <= 12; ++i)
        m_freifelder << Fensterteile::feld(m_objekte, QStringLiteral("WFREI%1").arg(i));
    ZaehlerLabelsSetzen();
    m_hausStrasse = Fensterteile::feld(m_objekte, QStringLiteral("OSTRASSE"));
    m_hausOrt = Fensterteile::feld(m_objekte, QStringLiteral("OPLZORT"));
}

// Creates the records first and then lets the user edit them, so the dialog loads a new unit along
// the same path as an existing one. Nothing is committed before OK. nr brings in the suggested
// number and receives the final one only when the result is true.
bool TEStammDlg::NeueEinheit(int& nr)
{
    // Has to be set before exec(), because anzeigen() and the loading methods choose visibility,
    // write locks and the source of the amounts by it.
    NeueEinheitModus = true;
    const QDate heute = QDate::currentDate();
    const QDate beginn(heute.year(), heute.month(), 1);
    m_bewZ.beginn->setDatum(beginn);
    m_eigZ.beginn->setDatum(beginn);
    m_geladenesWagnis = false;
    // These controls belong to a unit that already exists. The reminder panels would come back
    // with saldoAnzeigen(), which therefore tests NeueEinheitModus as well.
    for (QWidget* w : {static_cast<QWidget*>(m_wartePanel), static_cast<QWidget*>(m_neuMieterBtn), static_cast<QWidget*>(m_eigWechselBtn),
                       static_cast<QWidget*>(m_navigation), static_cast<QWidget*>(m_briefBtn), static_cast<QWidget*>(m_bewMahnPanel),
                       static_cast<QWidget*>(m_eigMahnPanel), static_cast<QWidget*>(m_infoGruppe), static_cast<QWidget*>(m_verkauf),
                       static_cast<QWidget*>(m_bewAuszug)})
        w->hide();
    // Kept because AktENR moves to the new number below; both the failure path and Cancel put it
    // back.
    m_alteENR = Vars->AktENR;
    hausLaden();

    int n = nr;
    {
        TNumAusDlg nummer(m_db, this);
        nummer.Vorschlag = nr;
        // Leaving the number dialog ends the method before anything is written or counted, so
        // there is nothing to roll back here.
        if (!nummer.Auswahl(false, n))
            return false;
    }
    const int onr = Vars->AktONR;
    try {
        // The unit must be created before the two datasets are opened: they are opened on its
        // accounts, and edit() below works on records that anlegen() has to have written.
        Einheiten::anlegen(m_db, onr, n);
        Einheit = n;
        BewKonto = Einheiten::bewohnerKonto(n);
        EigKonto = Einheiten::eigentuemerKonto(n);
        ++Vars->AnzWohnungen;
        Vars->AktENR = n;
        setWindowTitle(QStringLiteral("Neue Einheit Nr. %1 im Haus ").arg(n) + Vars->AktHausText);

        m_bewohner.close();
        m_bewohner.setParam(QStringLiteral("IONR"), onr);
        m_bewohner.setParam(QStringLiteral("IKNR"), BewKonto);
        m_bewohner.open();
        m_bewohner.edit();
        m_bewohner.setValue(QStringLiteral("BSTR"), m_hausStrasse);
        m_bewohner.setValue(QStringLiteral("BPLZORT"), m_hausOrt);
        m_bewohner.setValue(QStringLiteral("BEWWARTE"), QStringLiteral("N"));
        m_bewohner.setValue(QStringLiteral("SOLLTAG"), 1);
        // Must stand between edit() and post(), since it writes into the record being edited.
        NeuerDatensatzVorbelegen(true);
        m_bewohner.post();

        m_eigentuemer.close();
        m_eigentuemer.setParam(QStringLiteral("IONR"), onr);
        m_eigentuemer.setParam(QStringLiteral("IKNR"), EigKonto);
        m_eigentuemer.open();
        m_eigentuemer.edit();
        // -1 marks a holding without owner person; eigentuemerPersonAnzeigen() shows the "no owner
        // yet" text for it.
        m_eigentuemer.setValue(QStringLiteral("EIGNR"), -1);
        NeuerDatensatzVorbelegen(false);
        m_eigentuemer.post();
    } catch (...) {
        // The datasets are closed before the rollback takes their records away. Then the shared
        // unit number and count are put back and the exception goes on to the caller, so the
        // dialog never opens on a half-created unit.
        m_bewohner.close();
        m_eigentuemer.close();
        m_db.rollbackRetaining();
        Vars->AktENR = m_alteENR;
        if (Einheit == n)
            --Vars->AnzWohnungen;
        throw;
    }

    // done() has closed the datasets by the time exec() returns. On a rejected new unit it does
    // not go back to a savepoint; the rollback below removes the records posted above as well.
    const bool ok = exec() == Accepted;
    if (ok) {
        nr = n;
        m_db.commitRetaining();
    } else {
        // Everything written for the unit goes again.
        --Vars->AnzWohnungen;
        Vars->AktENR = m_alteENR;
        m_db.rollbackRetaining();
    }
    return ok;
}

// Gives a new record defined starting values, so that yes/no columns and amounts do not begin as
// NULL. The dataset must be in edit state, and posting is left to the caller.
void TEStammDlg::NeuerDatensatzVorbelegen(bool bewohner)
{
    Dataset& ds = bewohner ? m_bewohner : m_eigentuemer;
    const QStringList marken = bewohner ? QStringList{"STAFFEL", "IM_ISINDEXMIETE", "BLASTJA", "BMAHNSPERRE", "BMWSTAUSW", "DAUERAUFTRAG"}
                                        : QStringList{"ELASTJA", "EMAHNSPERRE", "EMWSTAUSW", "DAUERAUFTRAG"};
    for (const QString& m : marken)
        ds.setValue(m, QStringLiteral("N"));
    ds.setValue(QStringLiteral("CPSTATUS"), 0);
    // bewohnerLaden() and eigentuemerLaden() read Z1 to Z8 for a new unit instead of asking for
    // agreed amounts, so these zeros are what the amount fields show first.
    for (int i = 1; i <= 8; ++i)
        ds.setValue(QStringLiteral("Z%1").arg(i), 0);
    if (bewohner) {
        m_mwst->setCurrentIndex(-1);
    } else {
        const QDate heute = QDate::currentDate();
        // The first of the current month, the same day NeueEinheit() puts into the start fields:
        // on 17 May this gives 1 May.
        ds.setValue(QStringLiteral("EZBEGINN"), QDate(heute.year(), heute.month(), 1));
        m_eigMwst->setCurrentIndex(-1);
    }
}

// Opens an existing unit. gespeichert tells the caller whether something was committed, which can
// be so even after Cancel when a party was changed in the meantime.
void TEStammDlg::Bearbeiten(bool& gespeichert)
{
    gespeichert = false;
    NeueEinheitModus = false;
    Geblaettert = false;
    m_bewZ.beginnPanel->hide();
    m_eigZ.beginnPanel->hide();
    try {
        hausLaden();
        if (FruehererBeteiligter)
            m_wartePanel->hide();
        // Must come before exec(): when the dialog is rejected, done() returns to this point, and
        // without it there would be none to return to.
        sicherungspunkt();
        const bool ok = exec() == Accepted;
        // If a party was changed, the transaction is committed after Cancel too. done() has by
        // then gone back to the last savepoint, so only what was written up to that point is kept.
        gespeichert = ok || BeteiligterGewechselt;
        if (gespeichert)
            m_db.commitRetaining();
    } catch (const DbError& e) {
        // A database error ends in one general message for the user, with the details going to the
        // log. gespeichert is reset because it may already be true when the commit itself fails.
        // Other exceptions pass through to the caller.
        qCWarning(lcEStamm) << "unit" << Einheit << "failed:" << e.message();
        gespeichert = false;
        MsgDlg(Vars ? Vars->MsgDatensatzGesperrt : kMsgDatensatzGesperrt, MsgKind::Information);
        m_db.rollbackRetaining();
    }
}

// ---- Showing -----------------------------------------------------------------------

void TEStammDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Loading again then would overwrite what the user has typed. done() clears
    // m_geoeffnet, so the next exec() loads afresh.
    if (e->spontaneous() || m_geoeffnet)
        return;
    m_geoeffnet = true;
    Fensterteile::ausfuehren(this, [this] { anzeigen(); });
}

// Modus 0 shows the tenant page only, 1 the owner page only and 2 both. Land switches the bank
// code mask, the VAT fields and the wording of the payment boxes.
void TEStammDlg::sichtbarkeitNachModus()
{
    const bool mieter = Modus != 1;
    const bool eigentuemer = Modus != 0;
    m_pages->setTabText(SeiteBewohner, mieter ? QStringLiteral("&Bewohner") : QString());
    m_pages->setTabText(SeiteEigentuemer, eigentuemer ? QStringLiteral("&Eigentümer") : QString());
    m_pages->setTabEnabled(SeiteBewohner, mieter);
    m_pages->setTabEnabled(SeiteEigentuemer, eigentuemer);
    // A side the house does not have is no empty tab.
    m_pages->setTabVisible(SeiteBewohner, mieter);
    m_pages->setTabVisible(SeiteEigentuemer, eigentuemer);
    int seite = Modus == 1 ? SeiteEigentuemer : SeiteBewohner;
    if (Modus == 2) {
        // With both pages present, a page requested by the opener wins over the one remembered
        // from last time. With StartSeite at -1 the remembered page in Vars is used. Any value
        // other than the owner page leads to the tenant page.
        const int gewuenscht = StartSeite >= 0 ? StartSeite : (Vars ? Vars->EStammSeite : 0);
        seite = gewuenscht == SeiteEigentuemer ? SeiteEigentuemer : SeiteBewohner;
    }
    m_pages->setCurrentIndex(seite);
    if (mieter && StartBewSeite >= 0)
        m_bewNotebook->setCurrentIndex(StartBewSeite);
    // The German bank code is typed in groups; Austria and Switzerland have their own.
    m_blz->setInputMask(Land != 2 && Land != 3 ? QStringLiteral("000 000 00;_") : QString());
    const bool oesterreich = Land == 2;
    m_mwst->setVisible(!oesterreich);
    m_eigMwst->setVisible(!oesterreich);
    m_mwstHinweis->setVisible(oesterreich);
    m_eigMwstHinweis->setVisible(oesterreich);
    const QString lastschrift = Land == 3 ? QStringLiteral("Zahlschein") : QStringLiteral("Lastschrifteinzugsermächtigung");
    m_bewLast->setText(lastschrift);
    m_eigLast->setText(Land == 3 ? QStringLiteral("Zahlschein") : QStringLiteral("Lastschriftermächtigung"));
}

// Prepares the controls and then loads the unit. The order matters: lists and visibility come
// first, because EinheitLaden() sets texts and indexes in boxes that must already be filled, and
// m_bereit comes after it so that the toggled handlers sleep until then.
void TEStammDlg::anzeigen()
{
    m_bewZ.beginnPanel->setVisible(NeueEinheitModus);
    m_eigZ.beginnPanel->setVisible(NeueEinheitModus);
    for (int i = 0; i < 12; ++i)
        m_freiLabel[i]->setText(m_freifelder.value(i));
    // Stays false until EinheitLaden() is through. The handlers that test it would otherwise take
    // the filling of the controls for input by the user.
    m_bereit = false;
    BeteiligterGewechselt = false;
    sichtbarkeitNachModus();

    // Filled before loading, since adding entries to an empty box selects the first one; the
    // stored text set by laden() then replaces it.
    for (QComboBox* c : {m_anrede, m_anrede2})
        c->addItems(Vars->AnredeListe);
    for (QComboBox* c : {m_brief, m_brief2})
        c->addItems(Vars->BAnredeListe);
    for (QComboBox* c : {m_titel, m_titel2})
        c->addItems(Vars->TitelListe);
    for (QComboBox* c : {m_art, m_eigArt})
        c->addItems(Vars->EArtListe);
    // Parked in the owner's steps panel when that page is shown, else in the tenant's.
    (m_pages->currentIndex() == SeiteEigentuemer ? m_eigZ : m_bewZ).staffelLayout->addWidget(m_staffel);

    Vars->AktionsCode = -1;
    // The list position is the rate number minus one: rate 3 stands at index 2, which is how the
    // loading methods find it. A factor of 0.19 is shown as 19 per cent. Signals are blocked so
    // that clearing and filling do not start UstAufteilung().
    for (QComboBox* c : {m_mwst, m_eigMwst}) {
        QSignalBlocker b(c);
        c->clear();
        for (int i = 1; i <= 8; ++i)
            c->addItem(formatFloat(QStringLiteral("#,##0.00"), Vars->MwStSatz[size_t(i)] * 100));
        c->setCurrentIndex(-1);
    }
    BewZahlungsartenAnzeigen();
    EigZahlungsartenAnzeigen();
    // Must follow the two calls above, which show the steps button for each payment kind in use;
    // for a new unit the buttons are hidden again here, while the amounts become writable.
    for (bool bew : {true, false}) {
        Zeilen& z = bew ? m_bewZ : m_eigZ;
        const TVorauszArten& arten = bew ? Vars->VZMieter : Vars->VZEigentuemer;
        for (int i = 1; i <= 8; ++i)
            z.staffel[i]->setVisible(!NeueEinheitModus && arten.Belegt[size_t(i)]);
        betraegeNurLesen(bew, !NeueEinheitModus);
        z.hinweis->setVisible(!NeueEinheitModus);
    }
    Vars->LoadHeizKeys(Vars->AktONR, m_db);
    // For a former party, keys of kind 1 are taken out of use. This changes the shared table in
    // Vars, not a copy, and has to follow LoadHeizKeys(), which loads it.
    if (FruehererBeteiligter)
        for (int k = 1; k <= 99; ++k)
            if (Vars->Schluessel[size_t(k)].Art == 1)
                Vars->Schluessel[size_t(k)].Verwendet = false;
    EinheitLaden();
    m_bereit = true;
    m_leerlauf = true;
    m_bewNwg->show();
    m_eigNwg->show();
    // What was loaded (names, captions) may need more room than the designed size.
    if (const QSize noetig = layout()->totalMinimumSize(); noetig.width() > width() || noetig.height() > height())
        resize(std::max(width(), noetig.width()), std::max(height(), noetig.height()));
}

// Shows one row for each payment kind in use. The first amount field stays visible even if its
// kind is not in use. Name and frequency are set for used kinds only, so a hidden row may still
// carry an old text.
void TEStammDlg::zahlungsartenAnzeigen(bool bewohner)
{
    Zeilen& z = bewohner ? m_bewZ : m_eigZ;
    const TVorauszArten& arten = bewohner ? Vars->VZMieter : Vars->VZEigentuemer;
    for (int i = 1; i <= 8; ++i) {
        const bool belegt = arten.Belegt[size_t(i)];
        z.name[i]->setVisible(belegt);
        z.soll[i]->setVisible(belegt);
        z.betrag[i]->setVisible(belegt || i == 1);
        z.staffel[i]->setVisible(belegt);
        if (belegt) {
            z.name[i]->setText(arten.Bezeichnung[size_t(i)]);
            z.soll[i]->setText(VereinbarteZahlungen::haeufigkeit(arten.Soll[size_t(i)]));
        }
    }
}

void TEStammDlg::BewZahlungsartenAnzeigen()
{
    zahlungsartenAnzeigen(true);
}

void TEStammDlg::EigZahlungsartenAnzeigen()
{
    zahlungsartenAnzeigen(false);
}

// Locks or opens the amounts of one side and colours them to match. For a new tenant with the
// graduated box ticked, row 1 is locked and rows 2 to 8 can be typed in; for an existing unit all
// eight are locked.
void TEStammDlg::betraegeNurLesen(bool bewohner, bool nurLesen)
{
    Zeilen& z = bewohner ? m_bewZ : m_eigZ;
    for (int i = 1; i <= 8; ++i) {
        // A new unit's rent is typed unless its steps are kept as a graduated contract.
        const bool gesperrt = nurLesen || (bewohner && i == 1 && NeueEinheitModus && m_staffelMiete->isChecked());
        z.betrag[i]->setReadOnly(gesperrt);
        QPalette p = z.betrag[i]->palette();
        // A locked field takes the window's background colour, so it looks read-only while its
        // text can still be selected and copied.
        p.setColor(QPalette::Base, gesperrt ? palette().color(QPalette::Window) : palette().color(QPalette::Base));
        z.betrag[i]->setPalette(p);
    }
}

// ---- Loading -----------------------------------------------------------------------

void TEStammDlg::EinheitLaden()
{
    m_laden = true;
    const int onr = Vars->AktONR;
    // Both payment areas go back to their first page and the steps frame is closed, so that no
    // steps of the unit shown before remain open.
    m_bewZahlStack->setCurrentIndex(0);
    m_eigZahlStack->setCurrentIndex(0);
    m_staffel->Schliessen();

    m_wohnung.close();
    m_wohnung.setParam(QStringLiteral("IONR"), onr);
    m_wohnung.setParam(QStringLiteral("IENR"), Einheit);
    m_wohnung.open();
    if (m_wohnung.isEmpty()) {
        m_laden = false;
        throw DbError(QStringLiteral("Die Wohnung %1 wurde nicht gefunden.").arg(Einheit));
    }
    // The records stay in edit state while the dialog is open; done() cancels whatever is still
    // being edited on a rejected close.
    m_wohnung.edit();
    laden(m_wohnung);
    // laden() sets the kind with signals blocked, so the mirroring does not happen and the second
    // box is set by hand. The designation needs no such line, as its textChanged does run.
    comboText(m_eigArt, m_art->currentText());
    m_geladeneBezeichnung = Fensterteile::feld(m_wohnung, QStringLiteral("EBEZ"));
    m_bewENR->setText(nr3(Einheit));
    m_eigENR->setText(nr3(Einheit));
    // NeueEinheit() has already given a new unit its own title, which must not be replaced here.
    if (!NeueEinheitModus)
        setWindowTitle(QStringLiteral("Stammdaten ") + Fensterteile::feld(m_wohnung, QStringLiteral("ART")) + QStringLiteral(" Nr. ")
                       + QString::number(Einheit) + u' ' + m_geladeneBezeichnung + QStringLiteral(" im Haus ") + Vars->AktHausText);

    if (Modus != 1)
        bewohnerLaden();
    if (Modus != 0)
        eigentuemerLaden();
    if (Modus != 1)
        AnteileLaden(true);
    if (Modus != 0)
        AnteileLaden(false);

    // The owner who lives in the unit is its tenant: the tenant's names follow the owner's.
    const bool eigennutzer = Modus == 2 && Fensterteile::feld(m_eigentuemer, QStringLiteral("EIGENNUTZER")) == u"J";
    m_eigennutzerPanel->setVisible(eigennutzer);
    sperreNamen(eigennutzer);
    m_laden = false;
}

// Loads the tenant record and everything derived from it. laden() fills the bound controls; values
// with their own rules, such as the VAT rate, the mandate kind and the amounts, are set one by one
// after it. The totals and the VAT split are calculated once at the end, when their inputs are in
// place.
void TEStammDlg::bewohnerLaden()
{
    const int onr = Vars->AktONR;
    m_bewohner.close();
    m_bewohner.setParam(QStringLiteral("IONR"), onr);
    m_bewohner.setParam(QStringLiteral("IKNR"), BewKonto);
    m_bewohner.open();
    // If the requested account has no tenant record, the unit's regular tenant account is tried
    // once. BewKonto itself is changed, so headings, balance and shares then follow the account
    // that is really shown.
    if (m_bewohner.isEmpty() && BewKonto != Einheiten::bewohnerKonto(Einheit)) {
        BewKonto = Einheiten::bewohnerKonto(Einheit);
        m_bewohner.close();
        m_bewohner.setParam(QStringLiteral("IKNR"), BewKonto);
        m_bewohner.open();
    }
    if (m_bewohner.isEmpty())
        throw DbError(QStringLiteral("Der Bewohner %1 wurde nicht gefunden.").arg(TVars::KNRToStr(BewKonto)));
    // This mark is stored with the account and not with the tenant, hence the separate query. A
    // missing row or NULL counts as no.
    m_geladenesWagnis = m_db.scalar(QStringLiteral("select mawagnis from konten where ONR=:IONR and KNR=:KNR"),
                                    {{QStringLiteral("IONR"), onr}, {QStringLiteral("KNR"), BewKonto}})
                            .toString()
                            .trimmed()
        == u"J";
    m_wagnis->setChecked(m_geladenesWagnis);
    m_bewohner.edit();
    laden(m_bewohner);
    m_bewSolltag->setText(m_bewohner.value(QStringLiteral("SOLLTAG")).toString());
    m_warteNr = m_bewohner.value(QStringLiteral("BEWWARTENR"));
    {
        QSignalBlocker b(m_sepaArt);
        // The stored number is forced into 0 to 3, so 5 selects entry 3. Without SEPAFormat the
        // first entry is always chosen, whatever is stored.
        m_sepaArt->setCurrentIndex(SEPAFormat ? std::clamp(m_bewohner.value(QStringLiteral("SEPA_MAN_ART")).toInt(), 0, 3) : 0);
    }
    {
        QSignalBlocker b(m_mwst);
        const int satz = m_bewohner.value(QStringLiteral("BMWSTSATZ")).toInt();
        // Rates 1 to 8 map to indexes 0 to 7. Any other number, including the 0 that NULL turns
        // into, leaves the box without a selection.
        m_mwst->setCurrentIndex(satz >= 1 && satz <= 8 ? satz - 1 : -1);
    }
    (Fensterteile::feld(m_bewohner, QStringLiteral("VZUMJAHRESENDE")) == u"J" ? m_jahresende : m_vertragsende)->setChecked(true);
    // Needs both the names and the designation in their fields, so it comes after laden() for the
    // unit and for the tenant.
    kopfAnzeigen();
    if (m_kontoinhaber->text().trimmed().isEmpty())
        m_kontoinhaber->setText((m_name->text().trimmed() + u' ' + m_vname->text().trimmed()).trimmed());

    // The agreed amounts valid today.
    TMain_DM::VZArray betraege{};
    TMain_DM::VZDatumArray daten{};
    m_dm.GetVZAmounts(onr, BewKonto, betraege, daten, QDate::currentDate());
    // An existing unit starts from the amounts valid today, a new one from its own Z columns,
    // which were preset to 0. m_geladenBew keeps these starting values apart from the fields. The
    // loops use places 1 to 8 so that the index equals the row number.
    if (!NeueEinheitModus)
        m_geladenBew = betraege;
    else
        for (int i = 1; i <= 8; ++i)
            m_geladenBew[size_t(i)] = m_bewohner.value(QStringLiteral("Z%1").arg(i)).toDouble();
    for (int i = 1; i <= 8; ++i) {
        const double z = NeueEinheitModus ? m_geladenBew[size_t(i)] : betraege[size_t(i)];
        // The amount goes into the record being edited as well as into the field, so both start
        // out with the same value even if the column held another one.
        m_bewohner.setValue(QStringLiteral("Z%1").arg(i), z);
        zahlSetzen(m_bewZ.betrag[i], z);
    }

    m_adressenGeaendert = false;
    m_adressen->close();
    // Only the parameters are set here. The addresses are read at once if their page is showing,
    // otherwise when the user turns to it.
    for (int i = 1; i <= 4; ++i)
        m_adressen->setParam(QStringLiteral("NR%1").arg(i), m_bewohner.value(QStringLiteral("ADR_NR%1").arg(i)));
    int adressen = 0;
    // Counts the links that are filled, wherever they stand: with ADR_NR1 and ADR_NR3 set the tab
    // shows (2).
    for (int i = 1; i <= 4; ++i)
        adressen += m_bewohner.isNull(QStringLiteral("ADR_NR%1").arg(i)) ? 0 : 1;
    m_bewNotebook->setTabText(BewAdressen, QStringLiteral("Weitere Adressen (%1) ").arg(adressen));
    if (m_bewNotebook->currentIndex() == BewAdressen)
        WeitereAdressenLaden();
    ZahlungSummeAnzeigen(true);
    UstAufteilung();
    statusSetzen(m_bewohner.value(QStringLiteral("BEWSTATUS")).toInt() == 1 ? 1 : 0);
    // The tick is not read from a column but follows from the date: a date present ticks the box
    // and shows the field. The visibility is set directly because the box's handler does nothing
    // before m_bereit is true.
    for (const auto& [box, feld] : {std::pair{m_geb1, m_gebDatum1}, std::pair{m_geb2, m_gebDatum2}}) {
        box->setChecked(!feld->leer());
        feld->setVisible(!feld->leer());
    }
    wartendeAnzeigen();
    saldoAnzeigen(true);
    m_sepaPanel->setVisible(m_bewLast->isChecked());
}

void TEStammDlg::kopfAnzeigen()
{
    const QString vname = m_vname->text().trimmed();
    const QString name = m_name->text().trimmed();
    m_bewKontoLabel->setText(QStringLiteral("Konto: ") + TVars::KNRToStr(BewKonto) + u' ' + vname + u' ' + name);
    m_bewKopf->setText(vname + u' ' + name + u' ' + m_ebez->text().trimmed());
}

// Refreshes the heading and offers the name for account holder and landlord text alike, as name
// followed by first name. Fields that already hold text are left alone, so a different account
// holder survives a change of name. Without a name nothing is offered.
void TEStammDlg::nameVerlassen()
{
    if (m_laden)
        return;
    kopfAnzeigen();
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return;
    const QString vname = m_vname->text().trimmed();
    const QString voll = vname.isEmpty() ? name : name + u' ' + vname;
    if (m_kontoinhaber->text().trimmed().isEmpty())
        m_kontoinhaber->setText(voll);
    if (m_vnameMieter->text().trimmed().isEmpty())
        m_vnameMieter->setText(voll);
}

// The label is cleared first, so each early return leaves it empty: for a former party, for a
// tenant not marked as waiting and for a missing number.
void TEStammDlg::wartendeAnzeigen()
{
    m_warteLabel->clear();
    if (FruehererBeteiligter || Fensterteile::feld(m_bewohner, QStringLiteral("BEWWARTE")) != u"J" || m_warteNr.isNull())
        return;
    Query q(m_db, QStringLiteral("select * from lieferan where KNR=:INR"));
    q.bind(QStringLiteral("INR"), m_warteNr);
    q.exec();
    if (q.next())
        m_warteLabel->setText(q.value(QStringLiteral("NAME")).toString().trimmed() + u' ' + q.value(QStringLiteral("VORNAME")).toString().trimmed());
}

// Shows balance and reminder state for the account of one side. It reads BewKonto or EigKonto and
// therefore has to run after the loading method has settled on the account.
void TEStammDlg::saldoAnzeigen(bool bewohner)
{
    const int onr = Vars->AktONR;
    const int knr = bewohner ? BewKonto : EigKonto;
    const QVariant saldoWert = m_db.scalar(QStringLiteral("select * from KONTOSALDO_ALT (:ONR, :KNR, :DTBIS, :BSOLL, :BWDATUM)"),
                                           {{QStringLiteral("ONR"), onr},
                                            {QStringLiteral("KNR"), knr},
                                            {QStringLiteral("DTBIS"), QDate(2500, 1, 1)},
                                            {QStringLiteral("BSOLL"), QStringLiteral("J")},
                                            {QStringLiteral("BWDATUM"), QStringLiteral("N")}});
    const double saldo = saldoWert.toDouble();
    QLabel* label = bewohner ? m_bewSaldo : m_eigSaldo;
    label->setText(TMain_DM::FormatMoney(saldo));
    QPalette p = label->palette();
    // A balance of exactly 0 is shown in green; red, and with it the reminder panel, begins below
    // zero.
    p.setColor(QPalette::WindowText, saldo >= 0 ? QColor(0, 128, 0) : QColor(Qt::red));
    label->setPalette(p);
    (bewohner ? m_bewMahnPanel : m_eigMahnPanel)->setVisible(saldo < 0 && !NeueEinheitModus);

    Query q(m_db, QStringLiteral("select OPBETRAG, KBRUTTOWJ, KMAHNSTUFE, MAHNDATUM, SEVKNR from konten where ONR=:IONR and KNR=:IKNR"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IKNR"), knr);
    q.exec();
    const bool da = q.next();
    // Without an account row the level counts as 0, which leads to the "-" display below.
    const int stufe = da ? q.value(QStringLiteral("KMAHNSTUFE")).toInt() : 0;
    const QVariant mahndatum = da ? q.value(QStringLiteral("MAHNDATUM")) : QVariant();
    QLabel* stufeLabel = bewohner ? m_bewMahnstufe : m_eigMahnstufe;
    QLabel* gemahnt = bewohner ? m_bewGemahnt : m_eigGemahnt;
    if (stufe > 0) {
        stufeLabel->setText(QString::number(stufe));
        const QDate d = datumAus(mahndatum);
        if (bewohner)
            gemahnt->setText(QStringLiteral("Zul. gemahnt: ") + (d.isValid() && d != QDate(1899, 12, 30) ? d.toString(QStringLiteral("dd.MM.yy")) : QString()));
        else
            gemahnt->setText(QStringLiteral("Zuletzt gemahnt: ") + (d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
    } else {
        stufeLabel->setText(QStringLiteral("-"));
        gemahnt->setText(QStringLiteral("Zuletzt gemahnt:"));
    }
    // The check for a row comes first, as the query must not be asked for a value when it stands
    // on none.
    if (!bewohner)
        m_sev->setVisible(da && !q.value(QStringLiteral("SEVKNR")).isNull());
}

// The owner's counterpart of bewohnerLaden(), with the same order: find the record, fill the bound
// controls, then set rate, amounts and totals. The owner's person is a separate record and is read
// near the end through EIGNR.
void TEStammDlg::eigentuemerLaden()
{
    const int onr = Vars->AktONR;
    m_eigentuemer.close();
    m_eigentuemer.setParam(QStringLiteral("IONR"), onr);
    m_eigentuemer.setParam(QStringLiteral("IKNR"), EigKonto);
    m_eigentuemer.open();
    // A former tenant's unit shows its current owner when no owner of the same number exists.
    if (m_eigentuemer.isEmpty() && EigKonto != Einheiten::eigentuemerKonto(Einheit)) {
        EigKonto = Einheiten::eigentuemerKonto(Einheit);
        m_eigentuemer.close();
        m_eigentuemer.setParam(QStringLiteral("IKNR"), EigKonto);
        m_eigentuemer.open();
    }
    if (m_eigentuemer.isEmpty())
        throw DbError(QStringLiteral("Der Eigentümer %1 wurde nicht gefunden.").arg(TVars::KNRToStr(EigKonto)));
    m_eigentuemer.edit();
    laden(m_eigentuemer);
    m_eigSolltag->setText(m_eigentuemer.value(QStringLiteral("SOLLTAG")).toString());
    {
        QSignalBlocker b(m_eigMwst);
        const int satz = m_eigentuemer.value(QStringLiteral("EMWSTSATZ")).toInt();
        // Same mapping as for the tenant: rate 1 is index 0, rate 8 is index 7, anything else
        // means no selection.
        m_eigMwst->setCurrentIndex(satz >= 1 && satz <= 8 ? satz - 1 : -1);
    }
    TMain_DM::VZArray betraege{};
    TMain_DM::VZDatumArray daten{};
    m_dm.GetVZAmounts(onr, EigKonto, betraege, daten, QDate::currentDate());
    if (!NeueEinheitModus)
        m_geladenEig = betraege;
    else
        for (int i = 1; i <= 8; ++i)
            m_geladenEig[size_t(i)] = m_eigentuemer.value(QStringLiteral("Z%1").arg(i)).toDouble();
    for (int i = 1; i <= 8; ++i) {
        const double z = NeueEinheitModus ? m_geladenEig[size_t(i)] : betraege[size_t(i)];
        m_eigentuemer.setValue(QStringLiteral("Z%1").arg(i), z);
        zahlSetzen(m_eigZ.betrag[i], z);
    }
    int weitere = 0;
    // EIGNR, the first owner, is not counted. With EIGNR2 and EIGNR4 filled the button shows (2).
    for (int i = 2; i <= 5; ++i)
        weitere += m_eigentuemer.isNull(QStringLiteral("EIGNR%1").arg(i)) ? 0 : 1;
    m_weitereBtn->setText(QStringLiteral("Weitere Eigentümer (%1)").arg(weitere));
    m_eigAdrNotebook->setCurrentIndex(0);
    ZahlungSummeAnzeigen(false);
    eigentuemerPersonAnzeigen();
    saldoAnzeigen(false);
}

// Reads the person belonging to the EIGNR now in the owner record, so it also reflects a number
// that has been set but not yet posted. The owner record must be open.
void TEStammDlg::eigentuemerPersonAnzeigen()
{
    m_eigadr.close();
    m_eigadr.setParam(QStringLiteral("IEIGNR"), m_eigentuemer.value(QStringLiteral("EIGNR")));
    m_eigadr.open();
    for (const auto& [spalte, label] : m_eigAdrFelder)
        label->setText(Fensterteile::feld(m_eigadr, spalte));
    const QString vname = Fensterteile::feld(m_eigadr, QStringLiteral("EVNAME"));
    const QString name = Fensterteile::feld(m_eigadr, QStringLiteral("ENAME"));
    m_eigKontoLabel->setText(QStringLiteral("Konto: ") + TVars::KNRToStr(EigKonto) + u' ' + vname + u' ' + name);
    // -1 is the placeholder of a holding without owner person.
    const bool keiner = m_eigadr.isEmpty() || m_eigentuemer.value(QStringLiteral("EIGNR")).toInt() == -1;
    m_eigName->setText(keiner ? QStringLiteral("<noch kein Eigentümer ausgewählt>") : vname + u' ' + name);
}

// Adds up what stands in the fields, not what is stored, so the total follows the user's typing
// once a field is left. Frequency and use of each payment kind go into the monthly sum.
void TEStammDlg::ZahlungSummeAnzeigen(bool bewohner)
{
    const TVorauszArten& arten = bewohner ? Vars->VZMieter : Vars->VZEigentuemer;
    const auto summe = VereinbarteZahlungen::monatsSumme(Betraege(bewohner), arten.Soll, arten.Belegt);
    (bewohner ? m_bewZ : m_eigZ).summe->setText(TMain_DM::FormatMoney(summe));
}

// Nine places for eight rows: index 0 stays 0.0 so that the index equals the row number. Each
// field is parsed before it is read, and an empty one counts as 0 instead of the last value it
// held.
std::array<double, 9> TEStammDlg::Betraege(bool bewohner) const
{
    const Zeilen& z = bewohner ? m_bewZ : m_eigZ;
    std::array<double, 9> b{};
    for (int i = 1; i <= 8; ++i) {
        z.betrag[i]->ParseText();
        b[size_t(i)] = z.betrag[i]->text().trimmed().isEmpty() ? 0.0 : z.betrag[i]->Value();
    }
    return b;
}

// Line edits become read-only, so their text can still be selected; the other name controls are
// disabled as a whole. Calling it with false undoes both.
void TEStammDlg::sperreNamen(bool gesperrt)
{
    for (QWidget* w : m_namensfelder) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(gesperrt);
        else
            w->setEnabled(!gesperrt);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, gesperrt ? palette().color(QPalette::Window) : QColor(Qt::white));
        w->setPalette(p);
    }
}

// ---- Closing -----------------------------------------------------------------------

void TEStammDlg::done(int r)
{
    // Cleared first, so that handlers testing it do not react to changes made during the closing.
    m_bereit = false;
    m_leerlauf = false;
    if (U1_DM) {
        if (U1_DM->FotosIBDataSet.isEditing())
            U1_DM->FotosIBDataSet.cancel();
        U1_DM->FotosIBDataSet.close();
    }
    if (r != Accepted) {
        // Open edits are cancelled before the return to the savepoint, so that no record is still
        // being edited when the database state behind it changes.
        for (Dataset* ds : {&m_bewohner, &m_eigentuemer, &m_wohnung})
            if (ds->isEditing())
                ds->cancel();
        // Existing unit: back to where it was opened or last moved; a new unit goes with the opener's rollback.
        if (!NeueEinheitModus)
            zumSicherungspunkt();
    }
    // The free field captions are written on OK only, and before the house dataset is closed
    // below.
    if (r == Accepted && m_freifelderGeaendert)
        freifelderSchreiben();
    m_staffel->Schliessen();
    m_weitere->close();
    m_adressen->close();
    // Remembered only when both pages exist. With a single page the choice was forced by Modus and
    // says nothing about what the user prefers.
    if (Modus == 2)
        Vars->EStammSeite = m_pages->currentIndex() == SeiteEigentuemer ? SeiteEigentuemer : SeiteBewohner;
    for (Dataset* ds : {&m_bewohner, &m_eigentuemer, &m_eigadr, &m_objekte, &m_wohnung})
        ds->close();
    // Lets showEvent() load again if the same dialog object is opened once more.
    m_geoeffnet = false;
    QDialog::done(r);
}

}
