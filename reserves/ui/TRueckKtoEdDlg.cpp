/*
 * Edits one reserve stock account, the current row of a dataset held by the object passed in, and
 * on a second tab its interest and tax postings. ExecuteNew and ExecuteEdit bring the row into
 * editing state, laden copies it into the fields, and OKBtnClick checks the input and writes it
 * back in a unit of work. Accepting and rejecting both pass through done, which drops an edit
 * still open. Posting changes do not wait for OK; after each one the list is reopened and the
 * totals are recomputed. ONR, RueckPos, WDatum and setAbrechnenAktiv have to be set before
 * ExecuteEdit.
 */
#include "reserves/ui/TRueckKtoEdDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "masterdata/ui/TBankOrtEDlg.h"
#include "core/DisplayFormat.h"
#include "reserves/Ruecklagenbestandskonten.h"
#include "reserves/Zinsbuchungen.h"
#include "reserves/ui/TBuchRLZinsenDlg.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace domv {

// Builds the widgets once; laden and zinsModusStarten fill them per call. konten is held by
// reference and must outlive the dialog. zeigen also shows the editor itself, so a replacement has
// to return a dialog result for it too.
TRueckKtoEdDlg::TRueckKtoEdDlg(Ruecklagenbestandskonten& konten, QWidget* parent)
    : QDialog(parent)
    , zeigen([](QDialog& d) { return d.exec(); })
    , m_konten(konten)
{
    setObjectName(QStringLiteral("RueckKtoEdDlg"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 135);
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    m_ok->setDefault(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    auto* daten = new QWidget;
    daten->setObjectName(QStringLiteral("DatenTabSheet"));

    auto* bankGruppe = new QGroupBox(QStringLiteral("Bankverbindung"), daten);
    bankGruppe->setObjectName(QStringLiteral("BankGroupBox"));
    // The last argument is the text length a field takes. For the IBAN, 34 characters in groups of
    // four give nine groups with eight blanks between them, hence 42.
    m_bank = Fensterteile::edit(bankGruppe, QStringLiteral("BankEdit"), 27);
    m_blz = Fensterteile::edit(bankGruppe, QStringLiteral("BLZEdit"), 10);
    m_kontoNr = Fensterteile::edit(bankGruppe, QStringLiteral("KontoEdit"), 30);
    // Typed with blanks the longest IBANs exceed the 34 characters they are stored in.
    m_iban = Fensterteile::edit(bankGruppe, QStringLiteral("IBANEdit"), 42);
    m_bic = Fensterteile::edit(bankGruppe, QStringLiteral("BICEdit"), 11);
    for (QLineEdit* e : {m_bank, m_blz, m_bic})
        Fensterteile::nurLesen(e);
    m_bankAendern = new QPushButton(QStringLiteral("Ändern"), bankGruppe);
    m_bankAendern->setObjectName(QStringLiteral("BankBtn"));
    m_bankAendern->setToolTip(QStringLiteral("Bank aus dem Bankenverzeichnis wählen"));
    m_zuruecksetzen = new QPushButton(QStringLiteral("Zurücksetzen"), bankGruppe);
    m_zuruecksetzen->setObjectName(QStringLiteral("ResetBtn"));
    auto* bankZeile = new QHBoxLayout;
    bankZeile->addWidget(m_bank, 1);
    bankZeile->addWidget(m_bankAendern);
    bankZeile->addWidget(m_zuruecksetzen);
    auto* bankForm = new QFormLayout(bankGruppe);
    bankForm->addRow(Fensterteile::label(bankGruppe, QStringLiteral("Kreditinstitut:"), m_bank), bankZeile);
    bankForm->addRow(Fensterteile::label(bankGruppe, QStringLiteral("BLZ:"), m_blz), m_blz);
    bankForm->addRow(Fensterteile::label(bankGruppe, QStringLiteral("Konto-Nr.:"), m_kontoNr), m_kontoNr);
    bankForm->addRow(Fensterteile::label(bankGruppe, QStringLiteral("IBAN:"), m_iban), m_iban);
    bankForm->addRow(Fensterteile::label(bankGruppe, QStringLiteral("BIC:"), m_bic), m_bic);

    m_bez = Fensterteile::edit(daten, QStringLiteral("BezEdit"), 30);
    m_bez2 = Fensterteile::edit(daten, QStringLiteral("Bez2Edit"), 30);
    m_knr = Fensterteile::edit(daten, QStringLiteral("KNREdit"), 5);
    auto* knrZeile = new QHBoxLayout;
    knrZeile->addWidget(m_knr);
    knrZeile->addWidget(new QLabel(QStringLiteral("(Für Buchhaltung: Bestandskonto Aktiv; z.B. 500)"), daten), 1);
    auto* form = new QFormLayout;
    form->addRow(Fensterteile::label(daten, QStringLiteral("Bezeichnung:"), m_bez), m_bez);
    form->addRow(Fensterteile::label(daten, QStringLiteral("Zusatz:"), m_bez2), m_bez2);
    form->addRow(Fensterteile::label(daten, QStringLiteral("Konto:"), m_knr), knrZeile);
    auto* datenLay = new QVBoxLayout(daten);
    datenLay->addWidget(bankGruppe);
    datenLay->addLayout(form);
    datenLay->addStretch();
    m_tabs->addTab(daten, QStringLiteral("Daten"));

    // The interest and tax postings of the account in the settlement period.
    m_zinsen = std::make_unique<Zinsbuchungen>(konten.RueckKontIBDataSet.database());
    auto* abrechnen = new QWidget;
    abrechnen->setObjectName(QStringLiteral("AbrechnenTabSheet"));
    auto betragLabel = [abrechnen](const QString& name) {
        auto* l = new QLabel(abrechnen);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    m_anfstand = betragLabel(QStringLiteral("AnfStandLabel"));
    m_zuf = betragLabel(QStringLiteral("ZufLabel"));
    m_entn = betragLabel(QStringLiteral("EntnLabel"));
    m_zinsSumme = betragLabel(QStringLiteral("ZinsenLabel"));
    m_endstand = betragLabel(QStringLiteral("EndStandLabel"));
    auto* zahlen = new QGridLayout;
    zahlen->addWidget(new QLabel(QStringLiteral("Anfangsstand:"), abrechnen), 0, 0);
    zahlen->addWidget(m_anfstand, 0, 1);
    auto* anfHinweis = new QLabel(QStringLiteral("Register Verwaltung - Konten - Anfangsbestand(EB-Wert) "
                                                 "zzgl. Zuführungen vor dem Abrechnungszeitraum"),
                                  abrechnen);
    anfHinweis->setWordWrap(true);
    zahlen->addWidget(anfHinweis, 0, 2, 2, 1, Qt::AlignTop);
    zahlen->addWidget(new QLabel(QStringLiteral("Zuführung:"), abrechnen), 1, 0);
    zahlen->addWidget(m_zuf, 1, 1);
    zahlen->addWidget(new QLabel(QStringLiteral("Entnahme:"), abrechnen), 2, 0);
    zahlen->addWidget(m_entn, 2, 1);
    zahlen->addWidget(new QLabel(QStringLiteral("Zinsen, Steuern etc.:"), abrechnen), 3, 0);
    zahlen->addWidget(m_zinsSumme, 3, 1);
    zahlen->addWidget(new QLabel(QStringLiteral("Endstand:"), abrechnen), 4, 0);
    zahlen->addWidget(m_endstand, 4, 1);
    zahlen->setColumnStretch(2, 1);
    // The grid shows the dataset inside m_zinsen, so that object must exist before this line.
    m_zinsGrid = Fensterteile::grid(abrechnen, QStringLiteral("ZinsGrid"), m_zinsen->BuchungenIBDataSet);
    m_zinsNeu = new QPushButton(QStringLiteral("&Neu"), abrechnen);
    m_zinsNeu->setObjectName(QStringLiteral("ZinsNeuBtn"));
    m_zinsEdit = new QPushButton(QStringLiteral("&Bearbeiten"), abrechnen);
    m_zinsEdit->setObjectName(QStringLiteral("ZinsEditBtn"));
    m_zinsDel = new QPushButton(QStringLiteral("&Löschen"), abrechnen);
    m_zinsDel->setObjectName(QStringLiteral("ZinsDelBtn"));
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(m_zinsNeu);
    knoepfe->addWidget(m_zinsEdit);
    knoepfe->addWidget(m_zinsDel);
    knoepfe->addStretch();
    auto* gridZeile = new QHBoxLayout;
    gridZeile->addWidget(m_zinsGrid, 1);
    gridZeile->addLayout(knoepfe);
    m_zeitraum = new QLabel(abrechnen);
    m_zeitraum->setObjectName(QStringLiteral("ZeitraumLabel"));
    m_kontoInfo = new QLabel(abrechnen);
    m_kontoInfo->setObjectName(QStringLiteral("KontoInfoLabel"));
    auto* abrLay = new QVBoxLayout(abrechnen);
    abrLay->addLayout(zahlen);
    abrLay->addLayout(gridZeile, 1);
    abrLay->addWidget(m_zeitraum);
    abrLay->addWidget(m_kontoInfo);
    m_tabs->addTab(abrechnen, QStringLiteral("Abrechnen"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addWidget(m_tabs, 1);
    setFixedSize(560, 420);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(m_bankAendern, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BankAendernClick(); }));
    connect(m_zuruecksetzen, &QPushButton::clicked, this, [this] { ZuruecksetzenClick(); });
    // Return in one of these two fields runs its handler before the key reaches the dialog's
    // default button, so OK reads the text after it was completed.
    connect(m_kontoNr, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { kontoVerlassen(); }));
    connect(m_iban, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { ibanVerlassen(); }));
    connect(m_zinsNeu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZinsNeuClick(); }));
    connect(m_zinsEdit, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZinsEditClick(); }));
    connect(m_zinsDel, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZinsDelClick(); }));
    connect(m_zinsGrid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { ZinsEditClick(); }));
    TVars::ApplyVistaLook(this);
}

// Defined here because the unique_ptr needs the full type of Zinsbuchungen, which the header only
// declares.
TRueckKtoEdDlg::~TRueckKtoEdDlg() = default;

// The row is whichever one the list has current. Moving that cursor while the editor is open would
// redirect the reads and writes made here.
Dataset& TRueckKtoEdDlg::ds() { return m_konten.RueckKontIBDataSet; }

// Decides whether ExecuteEdit prepares the postings tab, so it has to run before the editor is
// shown. With aktiv false the data tab comes up whatever zeigen says. The parameter zeigen hides
// the member of the same name.
void TRueckKtoEdDlg::setAbrechnenAktiv(bool aktiv, bool zeigen)
{
    m_zinsModus = aktiv;
    m_tabs->setTabEnabled(1, aktiv);
    m_tabs->setTabEnabled(0, true);
    m_tabs->setCurrentIndex(aktiv && zeigen ? 1 : 0);
}

// Copies the row into the fields. While m_laden is set the two leave handlers return at once, so
// they cannot derive an IBAN from a mixture of the previous account's fields and this one's.
void TRueckKtoEdDlg::laden()
{
    m_laden = true;
    const std::pair<QLineEdit*, const char*> felder[] = {{m_bank, "BANK"}, {m_blz, "BLZ"}, {m_kontoNr, "KONTO"},
                                                         {m_iban, "IBAN"}, {m_bic, "BIC"},  {m_bez, "BEZ"},
                                                         {m_bez2, "BEZ2"}};
    for (const auto& [e, feld] : felder)
        e->setText(Fensterteile::feld(ds(), QString::fromLatin1(feld)));
    // A null number must show as an empty field; toInt alone would turn it into 0.
    const QVariant knr = ds().value(QStringLiteral("KNR"));
    m_knr->setText(knr.isNull() ? QString() : QString::number(knr.toInt()));
    // The number is set once with the row; afterwards the chart account hangs on it.
    m_knr->setReadOnly(!m_neu);
    if (m_neu) {
        m_knr->setPalette(QPalette());
    } else {
        Fensterteile::nurLesen(m_knr);
    }
    m_laden = false;
}

// anhaengen supplies the new row from ONR and RueckPos; OK posts it and done cancels it otherwise.
// The postings tab is not prepared here even in interest mode: m_zinsDlg stays null, which makes
// ZinsNeuClick and ZinsEditClick return without effect.
bool TRueckKtoEdDlg::ExecuteNew()
{
    m_neu = true;
    m_konten.anhaengen(ONR, RueckPos);
    laden();
    m_tabs->setCurrentIndex(0);
    m_bez->setFocus();
    return zeigen(*this) == QDialog::Accepted;
}

// OK relies on the row being in editing state, so edit comes before the dialog is shown. In
// interest mode the postings are opened before that too, so the tab is filled when it appears.
bool TRueckKtoEdDlg::ExecuteEdit()
{
    m_neu = false;
    ds().edit();
    laden();
    if (m_zinsModus)
        zinsModusStarten();
    return zeigen(*this) == QDialog::Accepted;
}

namespace {
QString geldFormat() { return QStringLiteral("#,##0.00 ") + (Vars ? Vars->Geldsymbol : QStringLiteral("EUR")); }
QString kurzDatum(const QDate& d) { return QLocale(QLocale::German).toString(d, QStringLiteral("dd.MM.yy")); }
}

// Prepares the postings tab for the row being edited. House, position and account are handed to
// the posting dialog again for each showing. zinsenOeffnen precedes EndstandBerechnen here and
// after each change, so the totals belong to the list on view.
void TRueckKtoEdDlg::zinsModusStarten()
{
    Geaendert = false;
    const QDate von = Vars ? Vars->DatumVon : QDate();
    const QDate bis = Vars ? Vars->DatumBis : QDate();
    const QString zeitraum = kurzDatum(von) + QStringLiteral(" bis ") + kurzDatum(bis);
    const QString konto = Fensterteile::feld(ds(), QStringLiteral("BEZ")) + QStringLiteral(", ")
        + Fensterteile::feld(ds(), QStringLiteral("BANK")) + QStringLiteral(", BLZ: ") + Fensterteile::feld(ds(), QStringLiteral("BLZ"))
        + QStringLiteral(", Konto-Nr.: ") + Fensterteile::feld(ds(), QStringLiteral("KONTO"));
    m_zeitraum->setText(QStringLiteral("Abrechnungszeitraum: ") + zeitraum);
    m_kontoInfo->setText(konto);
    // zinsModusBeenden deletes the dialog and sets the pointer to null, so each showing of the
    // editor makes a new one and forgets the date proposed for the previous account.
    if (!m_zinsDlg) {
        m_zinsDlg = new TBuchRLZinsenDlg(*m_zinsen, this);
        m_naechstesDatum = QDate();
    }
    m_zinsDlg->ONR = ONR;
    m_zinsDlg->RueckPos = RueckPos;
    m_zinsDlg->RlbKnr = ds().value(QStringLiteral("KNR")).toInt();
    m_zinsDlg->Zeitraum = zeitraum;
    m_zinsDlg->KontoText = konto;
    zinsenOeffnen();
    EndstandBerechnen();
}

void TRueckKtoEdDlg::zinsModusBeenden()
{
    m_zinsen->BuchungenIBDataSet.close();
    delete m_zinsDlg;
    m_zinsDlg = nullptr;
}

// Reopens the postings for account and period, then restores the grid's position. The BNR is read
// before reopening; -1 stands for a closed or empty list. If the old posting is gone, for example
// after a deletion, the first row becomes current.
void TRueckKtoEdDlg::zinsenOeffnen()
{
    Dataset& z = m_zinsen->BuchungenIBDataSet;
    const int bnr = z.isOpen() && !z.isEmpty() ? z.value(QStringLiteral("BNR")).toInt() : -1;
    m_zinsen->oeffnen(ONR, ds().value(QStringLiteral("KNR")).toInt(), m_zinsen->passivkonto(RueckPos),
                      Vars ? Vars->DatumVon : QDate(), Vars ? Vars->DatumBis : QDate(), WDatum);
    Fensterteile::spaltenSetzen(m_zinsGrid, z,
                                {{QStringLiteral("DATUM"), QStringLiteral("Datum")},
                                 {QStringLiteral("WDATUM"), QStringLiteral("W-Datum")},
                                 {QStringLiteral("TEXT"), QStringLiteral("Text")},
                                 {QStringLiteral("BETRAG"), QStringLiteral("Betrag")}});
    // In these dataset formats mm is the month; in the Qt pattern of kurzDatum mm would mean
    // minutes.
    z.setDisplayFormat(QStringLiteral("DATUM"), QStringLiteral("dd.mm.yyyy"));
    z.setDisplayFormat(QStringLiteral("WDATUM"), QStringLiteral("dd.mm.yyyy"));
    z.setDisplayFormat(QStringLiteral("BETRAG"), geldFormat());
    // The grid keeps its row.
    if (bnr < 0 || !z.locate(QStringLiteral("BNR"), bnr))
        if (!z.isEmpty())
            z.first();
}

// Fills the labels and writes nothing to the row. Opening balance, additions and withdrawals come
// from the row, where a null counts as 0, and the interest total from m_zinsen.
void TRueckKtoEdDlg::EndstandBerechnen()
{
    const double anf = ds().value(QStringLiteral("ANFSTAND")).toDouble();
    const double zuf = ds().value(QStringLiteral("ZUF")).toDouble();
    const double entn = ds().value(QStringLiteral("ENTN")).toDouble();
    const double zinsen = m_zinsen->summe();
    m_anfstand->setText(formatFloat(geldFormat(), anf));
    m_zuf->setText(formatFloat(geldFormat(), zuf));
    m_entn->setText(formatFloat(geldFormat(), entn));
    m_zinsSumme->setText(formatFloat(geldFormat(), zinsen));
    m_endstand->setText(formatFloat(geldFormat(), Zinsbuchungen::endstand(anf, zuf, entn, zinsen)));
}

// Gives the BNR of the current posting, or -1 after telling the user that the list is empty; a
// closed list counts as empty. Callers stop on a negative value without a second message.
int TRueckKtoEdDlg::aktuelleZinsbuchung()
{
    const Dataset& z = m_zinsen->BuchungenIBDataSet;
    if (!z.isOpen() || z.isEmpty()) {
        MsgDlg(Vars && !Vars->MsgListeLeer.isEmpty() ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."),
               MsgKind::Information);
        return -1;
    }
    return z.value(QStringLiteral("BNR")).toInt();
}

// With a period ending on 31.12.2023 the first new posting is proposed for that day; the date the
// dialog holds after saving is proposed for the next one. A cancelled entry leaves list, totals
// and Geaendert as they were.
void TRueckKtoEdDlg::ZinsNeuClick()
{
    if (!m_zinsDlg)
        return;
    // The first posting is dated at the period's end, the next ones take the last date.
    if (!m_naechstesDatum.isValid())
        m_naechstesDatum = Vars && Vars->DatumBis.isValid() ? Vars->DatumBis : QDate::currentDate();
    m_zinsDlg->Datum = m_naechstesDatum;
    if (!m_zinsDlg->ExecuteNew())
        return;
    m_naechstesDatum = m_zinsDlg->Datum;
    Geaendert = true;
    zinsenOeffnen();
    // zinsenOeffnen went back to the row that was current before, so the new posting is looked up
    // separately.
    m_zinsen->BuchungenIBDataSet.locate(QStringLiteral("BNR"), m_zinsDlg->buchung().BNR);
    EndstandBerechnen();
}

// zinsenOeffnen looks for the same BNR again, so no separate locate is needed here. If the edited
// posting has left the list, for example because its date is now outside the period, the first row
// is selected.
void TRueckKtoEdDlg::ZinsEditClick()
{
    if (!m_zinsDlg)
        return;
    const int bnr = aktuelleZinsbuchung();
    if (bnr < 0)
        return;
    if (!m_zinsDlg->ExecuteEdit(bnr))
        return;
    Geaendert = true;
    zinsenOeffnen();
    EndstandBerechnen();
}

// Works without m_zinsDlg, since a list that is not open already yields -1. Any answer other than
// Yes keeps the posting.
void TRueckKtoEdDlg::ZinsDelClick()
{
    const int bnr = aktuelleZinsbuchung();
    if (bnr < 0)
        return;
    const Dataset& z = m_zinsen->BuchungenIBDataSet;
    if (MsgDlg(Zinsbuchungen::loeschenFrage(z.value(QStringLiteral("BETRAG")).toDouble(), z.value(QStringLiteral("TEXT")).toString()),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    m_zinsen->loeschen(bnr);
    Geaendert = true;
    zinsenOeffnen();
    EndstandBerechnen();
}

// The check comes before the unit of work: on a complaint the row stays in editing state and the
// dialog stays open with the user's input.
void TRueckKtoEdDlg::OKBtnClick()
{
    const Ruecklagenbestandskonten::Pruefung p = m_konten.speichernPruefen(ONR, m_neu, m_bez->text(), m_knr->text());
    if (p.feld != Ruecklagenbestandskonten::Feld::Keins) {
        MsgDlg(p.meldung, MsgKind::Information);
        m_tabs->setCurrentIndex(0);
        (p.feld == Ruecklagenbestandskonten::Feld::Bezeichnung ? m_bez : m_knr)->setFocus();
        return;
    }
    UnitOfWork uow(ds().database());
    Fensterteile::setzen(ds(), QStringLiteral("BANK"), m_bank->text().trimmed());
    Fensterteile::setzen(ds(), QStringLiteral("BLZ"), m_blz->text().trimmed());
    // Cleaned once more, so the stored number does not depend on kontoVerlassen having run.
    Fensterteile::setzen(ds(), QStringLiteral("KONTO"), Ruecklagenbestandskonten::kontoNrBereinigen(m_kontoNr->text()));
    Fensterteile::setzen(ds(), QStringLiteral("IBAN"), m_iban->text().trimmed());
    Fensterteile::setzen(ds(), QStringLiteral("BIC"), m_bic->text().trimmed());
    Fensterteile::setzen(ds(), QStringLiteral("BEZ"), m_bez->text().trimmed());
    Fensterteile::setzen(ds(), QStringLiteral("BEZ2"), m_bez2->text().trimmed());
    // toInt would yield 0 for a text that is no number; speichernPruefen has seen this text
    // before. For an existing row KNR is left alone.
    if (m_neu)
        ds().setValue(QStringLiteral("KNR"), m_knr->text().trimmed().toInt());
    // ENDSTAND stays as the reserve settlement computed it.
    ds().post();
    uow.commit();
    accept();
}

void TRueckKtoEdDlg::CancelBtnClick() { reject(); }

// Runs for OK and Cancel alike. After OK the row is already posted and the cancel is skipped;
// otherwise the open edit or the appended row is dropped. The commit happens on both paths, so
// cancelling the editor does not take back postings entered on the second tab.
void TRueckKtoEdDlg::done(int r)
{
    if (m_zinsModus)
        zinsModusBeenden();
    Geaendert = true;
    if (ds().isEditing())
        ds().cancel();
    ds().database().commitRetaining();
    QDialog::done(r);
}

// The directory opens with the bank and code now shown. On acceptance name, code and BIC are taken
// over together, into the fields and not into the row, so Cancel still discards them.
void TRueckKtoEdDlg::BankAendernClick()
{
    TBankOrtDlg liste(DM_2->BankOrteIBDataSet, this);
    liste.Editor->Art = BankOrte::Bank;
    liste.Bank = m_bank->text().trimmed();
    liste.BLZ = m_blz->text().trimmed();
    if (zeigen(liste) == QDialog::Accepted) {
        m_bank->setText(liste.Bank);
        m_blz->setText(liste.BLZ);
        m_bic->setText(liste.BIC);
    }
    m_kontoNr->setFocus();
}

void TRueckKtoEdDlg::ZuruecksetzenClick()
{
    m_blz->clear();
    m_bank->clear();
}

// Cleans the account number and lets Bankverbindung work out the IBAN, the one value taken back.
// The struct is filled by position: code, bank name, account, BIC, IBAN. Texts are set only when
// they differ, because setText moves the cursor and clears the field's modified state.
void TRueckKtoEdDlg::kontoVerlassen()
{
    if (m_laden)
        return;
    const QString konto = Ruecklagenbestandskonten::kontoNrBereinigen(m_kontoNr->text());
    if (konto != m_kontoNr->text())
        m_kontoNr->setText(konto);
    Bankverbindung b{m_blz->text().trimmed(), m_bank->text(), konto, m_bic->text().trimmed(), m_iban->text()};
    b.kontoVerlassen(ds().database());
    if (b.iban != m_iban->text())
        m_iban->setText(b.iban);
}

// Same exchange as in kontoVerlassen, but here the result also says where the focus belongs.
void TRueckKtoEdDlg::ibanVerlassen()
{
    if (m_laden)
        return;
    Bankverbindung b{m_blz->text().trimmed(), m_bank->text(), Ruecklagenbestandskonten::kontoNrBereinigen(m_kontoNr->text()),
                     m_bic->text().trimmed(), m_iban->text()};
    const Bankverbindung::Fokus f = b.ibanVerlassen(ds().database());
    if (b.iban != m_iban->text())
        m_iban->setText(b.iban);
    // The handler can run while the focus is still moving away, so setting it at once could be
    // overridden; the zero timer does it after the event. With m_iban as context the call is
    // dropped if the field is destroyed first.
    if (f == Bankverbindung::Fokus::Zurueck)
        QTimer::singleShot(0, m_iban, [e = m_iban] { e->setFocus(); });
}

}
