/*
 * Books the unbooked bank statement lines, one by one or as a batch. Both buttons end in
 * ZeileBuchen, which picks the way by the line's STATUS, and UmsatzBuchen then hands the line to
 * the booking mode and marks it as booked. The steps pass data through the current row of
 * MT940IBDataSet: a dialog's choice is written into the line and read again by the next step, so
 * the cursor must stand on that line. m_stapelLaeuft tells the steps whether a batch runs and
 * questions and refreshes are to be left out. buchungsmodus() has to run before BuchenDlg or
 * m_modus is used, because it creates both.
 */
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "accounting/BuchenDaten.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/TLaufBForm.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Umsatzbuchung.h"
#include "receivables/ui/OnlineBuchungsmodus.h"
#include "receivables/ui/TOnlBONRKNRZuDlg.h"
#include "receivables/ui/TOnlBankKasseDlg.h"
#include "receivables/ui/TRueckLastDlg.h"
#include "receivables/ui/TOnlineBDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>

namespace domv {

namespace {

// A null field counts as 0, and so does text that is no number.
int ganz(const QVariant& v)
{
    return v.isNull() ? 0 : v.toInt();
}

// Empty as long as Vars does not exist; the messages then show amounts without a currency.
QString geld()
{
    return Vars ? Vars->Geldsymbol : QString();
}

}

void TOnlineBDlg::buchenVerbinden()
{
    // The buttons are found by their object names; a name that is not found leaves its button
    // unconnected without any message.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BuchenBtn")))
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BuchenBitBtnClick(); }));
    if (auto* b = findChild<QPushButton*>(QStringLiteral("StapelBtn")))
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { StapBuBitBtnClick(); }));
    connect(m_umsaetze, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { BuchenBitBtnClick(); }));
}

// Created on first use. The mode holds on to one booking dialog, so it is made anew when BuchenDlg
// points to another dialog than the one it was built with; the two callbacks have to be set again
// each time.
OnlineBuchungsmodus& TOnlineBDlg::buchungsmodus()
{
    if (!BuchenDlg)
        BuchenDlg = new TBuchenDlg(*Main_DM, m_dm2, this);
    if (!m_modus || &m_modus->dialog() != BuchenDlg) {
        m_modus = std::make_unique<OnlineBuchungsmodus>(*BuchenDlg, m_db, m_dm2.MT940IBDataSet);
        // Runs while the mode books a line, so m_stapelLaeuft has the value of that line. On
        // success the dialog's BNR and text go into the mode, where UmsatzBuchen picks them up; a
        // cancelled dialog leaves both as they were.
        m_modus->bankKasse = [this](bool einzahlung, int haus) {
            m_bankKasse->setRichtung(einzahlung ? TOnlBankKasseDlg::Richtung::Einzahlung : TOnlBankKasseDlg::Richtung::Auszahlung);
            m_bankKasse->setHaus(haus);
            if (!m_bankKasse->Execute(m_stapelLaeuft))
                return false;
            m_modus->BNR = m_bankKasse->BNR();
            m_modus->Text = m_bankKasse->Buchungstext();
            return true;
        };
        m_modus->ruecklastschrift = [this] { return ruecklastschriftBuchen(); };
    }
    return *m_modus;
}

void TOnlineBDlg::zeileSetzen(const QList<QPair<QString, QVariant>>& werte)
{
    m_dm2.MT940IBDataSet.werteSchreiben(werte);
}

void TOnlineBDlg::BuchenBitBtnClick()
{
    Dataset& ds = m_dm2.MT940IBDataSet;
    if (!ds.isOpen() || ds.isEmpty()) {
        TaskMsgDlg(QString(), Umsatzbuchung::kMsgListeLeer, TaskOK, MsgKind::Information);
        return;
    }
    try {
        // The result is not needed here: a booked line has already refreshed the lists in
        // UmsatzBuchen, and a refused one needs no message of its own.
        ZeileBuchen(false);
    } catch (...) {
        // The line's work is undone: the lists show the database again before the error box.
        try {
            ListenAktualisieren();
            AnzahlZeigen();
        } catch (const std::exception&) {
        }
        // The inner handler has ended by now, so this passes on the error of the booking and not
        // one from refreshing the lists.
        throw;
    }
}

// One line, one unit of work: a failure undoes its postings and marks, lines
// booked before stay.
bool TOnlineBDlg::ZeileBuchen(bool stapel)
{
    Dataset& ds = m_dm2.MT940IBDataSet;
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0)
        return false;
    m_dm2.GetOPKontoIBQuery.setSelectSql(
        QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_KONTO (:IONR, :IKNR, :ISSOLL, :BANKNR)"));
    // A copy of the line as it is on entry. The switch below goes by this status even after a
    // dialog has written another one into the row. The call also makes sure that BuchenDlg exists
    // for the next statement.
    const Umsatz u = buchungsmodus().zeile();
    // A wish to learn belongs to one line; without the reset it would carry over to the next one.
    BuchenDlg->Z.OnlineLernen = false;
    // Puts the old value back on every way out, exceptions included. The first member is a
    // reference to the flag, the second a copy of its value. In a batch the old value is already
    // true, so the flag stays set between the lines.
    struct Stapel {
        bool& b;
        bool alt;
        ~Stapel() { b = alt; }
    } stapelMerken{m_stapelLaeuft, m_stapelLaeuft};
    m_stapelLaeuft = stapel;

    // Status 0 means that the search has not yet dealt with the line. The search is run for its
    // bank and the cursor goes back to the line by NR; nothing is booked, the user has to start
    // the booking again.
    if (u.STATUS == 0) {
        MsgDlg(Umsatzbuchung::kMsgKeinSuchlauf, MsgKind::Information);
        m_ob->aktBank = u.BKONTOC;
        Suchlauf(*m_ob);
        ds.locate(QStringLiteral("NR"), u.NR);
        return false;
    }
    if (u.STATUS == 2222) {
        MsgDlg(Umsatzbuchung::kMsgSLEV, MsgKind::Information);
        return false;
    }
    // Booking needs this workstation's lock of the line's bank (the batch took
    // the locks of all its lines before it began).
    if (!stapel && !m_ob->BankenSperren({u.BKONTOC})) {
        MsgDlg(OnlineBanking::kMsgGesperrt, MsgKind::Information);
        return false;
    }
    // Begun only after the exits above, so the search run and the taking of the lock lie outside
    // the unit of work.
    UnitOfWork uow(m_db);
    m_modus->regeln().zeileHalten(u);
    bool ok = false;
    // A status without a case of its own books nothing and gives false.
    switch (u.STATUS) {
    case 1: case 2: case 111: case 222: case 3: case 223:
        ok = UmsatzBuchen(true);
        break;
    // The chosen LBNR must be in the row before UmsatzBuchen is called, because that reads the
    // line again. The status stays 333, which matters for the receipt number there.
    case 333: {
        zuordnungVorbereiten();
        TOnlBONRKNRZuDlg& z = zuordnung();
        z.setSeite(TOnlBONRKNRZuDlg::MehrereSUEB);
        if (z.exec() != QDialog::Accepted)
            break;
        zeileSetzen({{QStringLiteral("OPBNR"), z.LBNR}});
        ok = UmsatzBuchen(true);
        break;
    }
    // The cash dialog is only preset here. It opens later, when the mode calls back through
    // bankKasse in the course of UmsatzBuchen.
    case 4: case 5: case 444: case 555: {
        m_bankKasse->vorbelegen(u.UMSINFO, u.VZWECK1.trimmed(), m_bankKopf->text(), m_kstand->text());
        ok = UmsatzBuchen(false);
        break;
    }
    case 6: case 666: case 8: case 990: case 991: case 999:
        ok = UmsatzBuchen(false);
        break;
    case 888:
        ok = zuordnenUndBuchen(true);
        break;
    case 6666: case 8888:
        // Offering collectors means asking questions, so a batch skips it. An empty result goes on
        // to the assignment below; a false, as after Cancel, ends the line without opening that
        // dialog.
        if (u.STATUS == 8888 && !stapel)
            if (const std::optional<bool> sammler = alsSammlerBuchen()) {
                ok = *sammler;
                break;
            }
        ok = zuordnenUndBuchen(false);
        break;
    default:
        break;
    }
    // Also reached when the line was refused: what the steps wrote into it, such as an assignment
    // taken back, is kept. Only an exception gets past this commit.
    uow.commit();
    return ok;
}

// Fills the assignment dialog from the current row. The dialog lives as long as the window, so
// this has to run before each use, or it would still show the line before.
void TOnlineBDlg::zuordnungVorbereiten()
{
    const Umsatz u = Umsatz::lesen(m_dm2.MT940IBDataSet, m_dm2.MT940IBDataSet.currentRow());
    TOnlBONRKNRZuDlg& z = zuordnung();
    TOnlBONRKNRZuDlg::Zeile zl;
    zl.nr = u.NR;
    zl.datum = u.DATUM;
    zl.betrag = u.BETRAG;
    zl.sh = u.SH;
    zl.nameKunde = u.NAMEKUNDE;
    zl.umsinfo = u.UMSINFO;
    zl.vzweck = u.VZWECK1;
    zl.kundeKonto = u.KUNDEKONTO;
    zl.kundeBlz = u.KUNDEBLZ;
    zl.bank = u.BKONTOC;
    zl.onr = u.ONR;
    // An account number of 0 or below is handed over as -1, meaning no account.
    zl.knr = u.KNR > 0 ? u.KNR : -1;
    zl.knrstr = u.KNRSTR;
    zl.kbez = u.KBEZ;
    z.setZeile(zl);
    EntryList haeuser;
    // A variable of its own for the call; the dialog gets the house of the line itself below,
    // whatever happens to this one.
    int haus = u.ONR;
    m_dm2.FillHausCombo(u.BKONTOC, haus, haeuser, nullptr);
    QList<QPair<int, QString>> liste;
    for (const ListEntry& e : haeuser)
        liste << qMakePair(e.Key, e.Text);
    z.setHaeuser(liste, u.ONR);
    z.ONR = u.ONR;
}

// Lets the user assign house and account, writes the choice into the line and books it. With
// mehrere the candidates for the payer's bank details are looked up first; without it the dialog
// opens at once. False means cancelled or not booked.
bool TOnlineBDlg::zuordnenUndBuchen(bool mehrere)
{
    Dataset& ds = m_dm2.MT940IBDataSet;
    const Umsatz u = Umsatz::lesen(ds, ds.currentRow());
    zuordnungVorbereiten();
    TOnlBONRKNRZuDlg& z = zuordnung();
    // These two transaction codes mark a returned debit; the line then becomes status 223 further
    // down, which is booked through ruecklastschriftBuchen.
    const bool retoure = u.GVC == 9 || u.GVC == 109;
    if (mehrere) {
        bool alleEigentuemer = false;
        // The search key is bank code and account joined by a slash, for example 12345678/4711.
        // The call also sets alleEigentuemer.
        const bool gefunden = z.Execute(u.KUNDEBLZ + u'/' + u.KUNDEKONTO, alleEigentuemer);
        // Several candidates who are all owners need no choice: the line takes the house and
        // account the search left in the dialog and is booked against open items without opening
        // it.
        if (gefunden && alleEigentuemer && z.Kandidaten.size() > 1) {
            zeileSetzen({{QStringLiteral("ONR"), z.ONR}, {QStringLiteral("KNR"), z.KNR}});
            z.Kandidaten.clear();
            return UmsatzBuchen(true);
        }
        z.setSeite(gefunden ? TOnlBONRKNRZuDlg::MehrereK : TOnlBONRKNRZuDlg::Zuordnen);
        const bool zuordnen = !gefunden;
        if (z.exec() != QDialog::Accepted)
            return false;
        // A returned debit goes before the account number. Account 100005 gives 223 with code 9
        // and 111 with another code; account 5000 without a return keeps the status of the line.
        int status = u.STATUS;
        if (retoure)
            status = 223;
        else if (z.KNR >= 100000)
            status = 111;
        zeileSetzen({{QStringLiteral("ONR"), z.ONR}, {QStringLiteral("KNR"), z.KNR}, {QStringLiteral("KNRSTR"), z.KNRSTR.left(8)},
                     {QStringLiteral("KBEZ"), z.KBEZ.left(40)},
                     {QStringLiteral("RUECKBKTO"), z.RueckBank >= 0 ? QVariant(z.RueckBank) : QVariant()},
                     {QStringLiteral("STATUS"), status}});
        // Learning is offered only after a free assignment, not when the user picked one of the
        // candidates found.
        if (zuordnen)
            BuchenDlg->Z.OnlineLernen = true;
        const bool opModus = Umsatzbuchung::opModus(status) && status != 3 && status != 222;
        const bool ok = UmsatzBuchen(opModus);
        // only a failed posting to the account takes the assignment back
        if (!ok && !opModus)
            zeileSetzen({{QStringLiteral("ONR"), QVariant()}, {QStringLiteral("KNR"), QVariant()},
                         {QStringLiteral("KNRSTR"), QVariant()}, {QStringLiteral("KBEZ"), QVariant()}});
        return ok;
    }

    z.setSeite(TOnlBONRKNRZuDlg::Zuordnen);
    if (z.exec() != QDialog::Accepted)
        return false;
    // Working copies: the supplier rule below may replace all three, while the dialog keeps what
    // the user chose.
    int knr = z.KNR;
    int klasse = z.KKLASSE;
    QString knrstr = z.KNRSTR;
    // A supplier is used only if it has open items for this bank and side. If there are some,
    // account and class switch to the supplier. If there are none, an account of class 71 ends
    // with a message, while another account is kept as chosen.
    if (z.Auswahl() == 0 && (z.lieferantZugeordnet() || klasse == 71)) {
        const int lief = z.LIEFKNR > 0 ? z.LIEFKNR : knr;
        Query q(m_db, QStringLiteral("select count(*) from OFFENE_SOLLSTELLUNGEN_KONTO (:IONR, :IKNR, :ISSOLL, :BANKNR)"));
        // Class 71 asks with house 0, the others with the house of the line. A debit line (SH "S")
        // looks for items with ISSOLL "J", a credit line for those with "N".
        q.bind({{QStringLiteral("IONR"), klasse == 71 ? 0 : u.ONR},
                {QStringLiteral("IKNR"), lief},
                {QStringLiteral("ISSOLL"), u.SH == QLatin1String("S") ? QStringLiteral("J") : QStringLiteral("N")},
                {QStringLiteral("BANKNR"), u.BKONTOC}});
        q.exec();
        const bool zeilen = q.next() && q.value(0).toInt() > 0;
        if (zeilen) {
            knr = lief;
            knrstr = QString::number(lief);
            klasse = 71;
        } else if (klasse == 71) {
            MsgDlg(Umsatzbuchung::kMsgKeinLieferantenOP(QString::number(lief)), MsgKind::Information);
            return false;
        }
    }
    // The steps below run in rising priority, later ones replacing earlier ones. Account 100005
    // with a return starts as 223 and stays so, but becomes 111 with class 71. Account 100005 with
    // a return bank first gets 990 and then 111. Account 5000 gets 111 only with class 71;
    // otherwise it keeps 990, 9999 or the status of the line.
    int status = u.STATUS;
    QList<QPair<QString, QVariant>> werte;
    // With this choice only the house is written; the account fields of the line stay untouched.
    if (z.Auswahl() == 3) {
        status = 9999;
        werte << qMakePair(QStringLiteral("ONR"), QVariant(z.ONR));
    } else {
        werte << qMakePair(QStringLiteral("ONR"), QVariant(z.ONR)) << qMakePair(QStringLiteral("KNR"), QVariant(knr))
              << qMakePair(QStringLiteral("KNRSTR"), QVariant(knrstr.left(8))) << qMakePair(QStringLiteral("KBEZ"), QVariant(z.KBEZ.left(40)));
    }
    if (retoure && knr >= 100000)
        status = 223;
    if (z.RueckBank >= 0) {
        werte << qMakePair(QStringLiteral("RUECKBKTO"), QVariant(z.RueckBank));
        status = 990;
    } else {
        // Written as null on purpose, so that no return bank from an earlier assignment stays in
        // the line.
        werte << qMakePair(QStringLiteral("RUECKBKTO"), QVariant());
    }
    if (knr >= 100000 && (status != 223 || klasse == 71))
        status = 111;
    else if (knr < 100000 && klasse == 71)
        status = 111;
    // The status is written together with the assignment and before the booking, because
    // UmsatzBuchen takes it from the row.
    werte << qMakePair(QStringLiteral("STATUS"), QVariant(status));
    zeileSetzen(werte);
    BuchenDlg->Z.OnlineLernen = z.LernenNachBuchung;
    const bool ok = UmsatzBuchen(status == 1 || status == 2 || status == 111 || status == 223);
    // A refused booking takes the assignment back, so that the line can be assigned anew. As no
    // exception is thrown, ZeileBuchen commits this reset.
    if (!ok)
        zeileSetzen({{QStringLiteral("ONR"), QVariant()}, {QStringLiteral("KNR"), QVariant()}, {QStringLiteral("KNRSTR"), QVariant()},
                     {QStringLiteral("KBEZ"), QVariant()}, {QStringLiteral("BETRAGOPC"), QVariant()}, {QStringLiteral("STATUS"), 8888}});
    return ok;
}

// A collection credited under a code the search does not take for one (or by a
// bank that writes its own) is found by nobody: the open collectors of the bank
// with the line's amount are offered one by one, and the one taken is paid as a
// found collection (status 2) is, every item it holds with it.
std::optional<bool> TOnlineBDlg::alsSammlerBuchen()
{
    Dataset& ds = m_dm2.MT940IBDataSet;
    const Umsatz u = Umsatz::lesen(ds, ds.currentRow());
    for (const Umsatzbuchung::OffenerSammler& s : buchungsmodus().regeln().offeneSammler(u)) {
        // No goes on to the next collector, Yes books this one, and anything else stops the whole
        // line.
        const int antwort = MsgDlg(Umsatzbuchung::kFrageSammler(u, s, geld()), MsgKind::Confirmation,
                                   MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
        if (antwort == mrNo)
            continue;
        if (antwort != mrYes)
            return false;
        // Turns the line into a found collection before the booking: status 2, the collector's
        // number as OPBNR and the full amount as the open amount. UmsatzBuchen reads all three
        // from the row.
        zeileSetzen({{QStringLiteral("STATUS"), 2}, {QStringLiteral("OPBNR"), s.lbnr}, {QStringLiteral("BETRAGOPC"), u.BETRAG}});
        // Booked without the dialog, yet not as part of a batch: balance and lists are still
        // refreshed right away.
        if (UmsatzBuchen(true, true))
            return true;
        // Gives the line its former values again; an OPBNR of 0 goes back as null.
        zeileSetzen({{QStringLiteral("STATUS"), u.STATUS}, {QStringLiteral("OPBNR"), u.OPBNR != 0 ? QVariant(u.OPBNR) : QVariant()},
                     {QStringLiteral("BETRAGOPC"), u.BETRAGOPC}});
        return false;
    }
    // No collector fitted or all were declined, so the caller goes on with the assignment.
    return std::nullopt;
}

// The returned direct debit of a line (status 223) through its dialog.
bool TOnlineBDlg::ruecklastschriftBuchen()
{
    // Called by the mode while UmsatzBuchen is under way. It relies on modus.Bank, which is filled
    // there before the mode starts.
    Dataset& ds = m_dm2.MT940IBDataSet;
    const Umsatz u = Umsatz::lesen(ds, ds.currentRow());
    OnlineBuchungsmodus& modus = buchungsmodus();
    // The house comes from the booking dialog and not from the line.
    const int haus = BuchenDlg->Z.AktHausNr;
    Ruecklastschriftwerte w;
    w.Haus = haus;
    Query h(m_db, QStringLiteral("select OBEZ, OStrasse, OPLZOrt from objekte where ONR=:ONR"));
    h.bind(QStringLiteral("ONR"), haus);
    h.exec();
    // Gives for example "12 -> Parkhaus, Ringstr. 1, 12345 Stadt"; without a matching house the
    // text stays empty.
    if (h.next())
        w.HausText = QString::number(haus) + QStringLiteral(" -> ") + h.value(0).toString().trimmed() + QStringLiteral(", ")
                     + h.value(1).toString().trimmed() + QStringLiteral(", ") + h.value(2).toString().trimmed();
    w.BankNr = modus.Bank.Nr;
    w.BankKontoNr = modus.Bank.Konto;
    w.BankText = modus.Bank.Text;
    w.Datum = u.DATUM;
    w.BelegNr = buchungswerte().LfdBelegNr;
    w.Online = true;
    w.KNR = u.KNR;
    w.KontoText = u.KNRSTR.trimmed() + u' ' + u.KBEZ.trimmed();
    w.OnlineBetrag = u.BETRAG;
    w.Text = u.VZWECK1.trimmed();
    w.Gebuehr = 3.0;
    TRueckLastDlg dlg(m_db, BuchenDlg);
    if (!dlg.ruecklastschriftErfassen(w))
        return false;
    // The dialog has put text and BNR into w; from the mode they reach the line's TEXT and BNR in
    // UmsatzBuchen. After a cancel neither is touched.
    modus.Text = w.Buchungstext;
    modus.BNR = w.BNR;
    return true;
}

bool TOnlineBDlg::UmsatzBuchen(bool opModus, bool automatisch)
{
    Dataset& ds = m_dm2.MT940IBDataSet;
    OnlineBuchungsmodus& modus = buchungsmodus();
    // Read again, since the callers may just have written status, account or OPBNR into the row.
    const Umsatz u = modus.zeile();
    const bool stapel = m_stapelLaeuft;
    m_ob->aktBank = u.BKONTOC;
    // May be null when the bank is not in the list; the line is then booked with empty bank text
    // and zero balance.
    OnlineBank* bank = m_ob->bank(u.BKONTOC);
    modus.Bank.Nr = u.BKONTOC;
    modus.Bank.Konto = modus.regeln().bankKonto(u.ONR, u.BKONTOC);
    modus.Bank.Text = bank ? bank->kurzBez : QString();
    modus.Bank.Saldo = bank ? bank->kstand : 0.0;
    modus.Bank.KAuszugNr = bank ? bank->kauszugNr : 0;
    modus.Bank.KAuszugBlatt = bank ? bank->kauszugBlatt : 0;
    // Bank and OPModus must be set before the next call, which starts the booking with them.
    modus.OPModus = opModus;
    // On a refusal the line is left unmarked, and balance and receipt number do not move.
    if (!modus.OnlineUmsatzBuchen(stapel || automatisch, u.STATUS))
        return false;

    Buchungswerte& w = buchungswerte();
    if (bank) {
        // The ledger's balance, as the triggers keep it: what was booked, not the
        // line's amount. A batch shows it once at its end.
        if (!stapel)
            bank->kstand = m_ob->kontostand(u.BKONTOC);
        if (m_ob->kauszugNr) {
            bank->kauszugNr = w.LfdKAuszugNr;
            bank->kauszugBlatt = w.LfdKAuszugBlatt;
        }
    }
    // Learning comes after the booking because it uses the house and account really booked, which
    // may differ from those in the line. A batch never asks.
    if (BuchenDlg->Z.OnlineLernen && !stapel) {
        // For a fee line the account can be stored with the bank, as its fee account for online
        // lines; other lines go to the learning page of the assignment dialog.
        if (u.STATUS == 6666) {
            if (MsgDlg(Umsatzbuchung::kFrageGebuehrenkonto(TVarsRoutines::KNRToStr(modus.Gegenkonto)), MsgKind::Confirmation,
                       MsgButton::Yes | MsgButton::No)
                == mrYes)
                m_db.execute(QStringLiteral("update BANKEN set ONLGEBONR=:O, ONLGEBKNR=:K where NR=:B"),
                             {{QStringLiteral("O"), modus.Haus}, {QStringLiteral("K"), modus.Gegenkonto}, {QStringLiteral("B"), u.BKONTOC}});
        } else {
            TOnlBONRKNRZuDlg& z = zuordnung();
            TOnlBONRKNRZuDlg::Zeile zl;
            zl.nr = u.NR;
            zl.datum = u.DATUM;
            zl.betrag = u.BETRAG;
            zl.sh = u.SH;
            zl.nameKunde = u.NAMEKUNDE;
            zl.vzweck = u.VZWECK1;
            zl.bank = u.BKONTOC;
            zl.onr = modus.Haus;
            zl.knr = modus.Gegenkonto;
            z.setZeile(zl);
            z.KNR = modus.Gegenkonto;
            z.setSeite(TOnlBONRKNRZuDlg::Lernprog);
            z.exec();
        }
    }
    // Lines of the bank-to-cash statuses get neither the booked mark nor a receipt number here.
    if (u.STATUS != 4 && u.STATUS != 5 && u.STATUS != 444 && u.STATUS != 555) {
        // The dialogs in between may have moved the cursor; without this the mark could land on
        // another line.
        if (ganz(ds.value(QStringLiteral("NR"))) != u.NR)
            ds.locate(QStringLiteral("NR"), u.NR);
        int belnr = 0;
        // A fixed number is used once and then cleared with -1, so that the next line counts
        // normally again. The running counter does not move for it.
        if (modus.FesteBelegNr >= 0) {
            belnr = modus.FesteBelegNr;
            modus.FesteBelegNr = -1;
        } else {
            // For statuses 3 and 333 the number before the running one is taken: with the counter
            // at 120 they get 119, others 120. With BuchAutoBel the counter then goes to 121.
            belnr = w.LfdBelegNr - (u.STATUS == 3 || u.STATUS == 333 ? 1 : 0);
            if (voreinstellungen().BuchAutoBel)
                ++w.LfdBelegNr;
        }
        QList<QPair<QString, QVariant>> werte{
            {QStringLiteral("GEBUCHT"), QStringLiteral("J")},
            {QStringLiteral("TEXT"), modus.Text.left(70)},
            {QStringLiteral("BELNR"), belnr},
            {QStringLiteral("BKONTOSTRC"), bank ? bank->kurzBez.left(10) : QString()},
            {QStringLiteral("GKTOAKT"), u.BKONTOC},
            {QStringLiteral("BNR"), modus.BNR > 0 ? QVariant(modus.BNR) : QVariant()},
            {QStringLiteral("MWST"), modus.Mwst}};
        // Account and house are overwritten only if the mode has them; otherwise the line keeps
        // its own.
        if (modus.Gegenkonto > 0)
            werte << qMakePair(QStringLiteral("KNRSTR"), QVariant(TVarsRoutines::KNRToStr(modus.Gegenkonto).left(8)));
        if (modus.Haus > 0)
            werte << qMakePair(QStringLiteral("ONR"), QVariant(modus.Haus));
        zeileSetzen(werte);
        // The counter of the house it belongs to moves on in the line's unit of work,
        // so that neither a restart nor a crash hands the number out again.
        const int zaehlerHaus = BuchenDlg->Z.BelegNrHausNr > 0 ? BuchenDlg->Z.BelegNrHausNr : BuchenDlg->Z.AktHausNr;
        // Saves the counter as it stands after the step above, for the receipt number's own house
        // if one is set, else for the current house.
        BuchenDaten(m_db).SaveBelegNr(zaehlerHaus, w.LfdBelegNr);
    }
    m_ob->letzteNr = u.NR;
    // A batch leaves this to the end of its run; a refresh here would also upset the row numbers
    // it has collected.
    if (!stapel) {
        // The count is read from the refreshed list.
        ListenAktualisieren();
        AnzahlZeigen();
    }
    return true;
}

void TOnlineBDlg::StapBuBitBtnClick()
{
    Dataset& ds = m_dm2.MT940IBDataSet;
    if (!ds.isOpen() || ds.isEmpty()) {
        MsgDlg(Umsatzbuchung::kMsgKeineGruenen, MsgKind::Information);
        return;
    }
    m_dm2.GetOPKontoIBQuery.setSelectSql(
        QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN_KONTO (:IONR, :IKNR, :ISSOLL, :BANKNR)"));
    // The line is remembered by NR and not by row, to put the cursor back when the batch does not
    // start.
    const QVariant gemerkt = ds.currentRow() >= 0 ? ds.value(QStringLiteral("NR")) : QVariant();
    // The lines are collected before the first booking, so a status that changes during the run
    // neither adds nor removes one.
    QList<QPair<int, int>> zeilen; // row and NR
    const int cStatus = ds.fieldIndex(QStringLiteral("STATUS"));
    const int cNr = ds.fieldIndex(QStringLiteral("NR"));
    for (int r = 0; r < ds.recordCount(); ++r)
        if (Umsatzbuchung::stapelStatus(ganz(ds.value(r, cStatus))))
            zeilen << qMakePair(r, ganz(ds.value(r, cNr)));
    if (zeilen.isEmpty()) {
        MsgDlg(Umsatzbuchung::kMsgKeineGruenen, MsgKind::Information);
        ds.locate(QStringLiteral("NR"), gemerkt);
        return;
    }
    if (MsgDlg(Umsatzbuchung::kFrageStapel, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
        ds.locate(QStringLiteral("NR"), gemerkt);
        return;
    }
    // The batch books only while this workstation holds the banks of its lines.
    QList<int> banken;
    // Each bank is listed once. The locks are taken before the first line, and if that fails
    // nothing is booked; this is why ZeileBuchen takes no lock in a batch.
    const int cBank = ds.fieldIndex(QStringLiteral("BKONTOC"));
    for (const auto& [row, nr] : zeilen)
        if (const int b = ganz(ds.value(row, cBank)); !banken.contains(b))
            banken << b;
    if (!m_ob->BankenSperren(banken)) {
        MsgDlg(OnlineBanking::kMsgGesperrt, MsgKind::Information);
        ds.locate(QStringLiteral("NR"), gemerkt);
        return;
    }
    int anzahl = 0;
    double summe = 0.0;
    {
        // However the batch ends, the progress goes, the cursor and the lists come back.
        struct Lauf {
            TOnlineBDlg& d;
            const QList<int>& banken;
            TLaufBForm form;
            Lauf(TOnlineBDlg& dlg, const QList<int>& b) : d(dlg), banken(b), form(&dlg)
            {
                d.m_stapelLaeuft = true;
                d.m_umsaetze->setUpdatesEnabled(false);
                // the grid's selection and the header follow the cursor once, at the end
                d.m_dm2.MT940IBDataSet.anzeigeAussetzen();
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
            // Also runs when a line throws. Errors must not leave this destructor: during the
            // handling of another exception that would end the program.
            ~Lauf()
            {
                form.hide();
                QApplication::restoreOverrideCursor();
                d.m_umsaetze->setUpdatesEnabled(true);
                // Cleared before the lists are refreshed, so that they are no longer built as part
                // of a batch.
                d.m_stapelLaeuft = false;
                try {
                    // UmsatzBuchen leaves the balances alone in a batch, so they are read here,
                    // once for each bank.
                    for (const int nr : banken)
                        if (OnlineBank* b = d.m_ob->bank(nr))
                            b->kstand = d.m_ob->kontostand(nr);
                    d.ListenAktualisieren();
                    d.AnzahlZeigen();
                } catch (const std::exception&) {
                    // the lists show what they had; the batch's error is reported
                }
                // A block of its own, so that the display resumes even if refreshing the lists has
                // failed.
                try {
                    d.m_dm2.MT940IBDataSet.anzeigeFortsetzen();
                } catch (const std::exception&) {
                    // the header shows what it had
                }
            }
        } lauf(*this, banken);
        lauf.form.setText(QStringLiteral("Buche: "));
        lauf.form.setPosition(0);
        // The share of one line in percent, 12.5 for eight lines. The list cannot be empty here,
        // as that case has returned above.
        const double schritt = 100.0 / zeilen.size();
        lauf.form.setStep(schritt);
        lauf.form.show();
        // The progress is drawn a few times a second, not for every line (the
        // gauge paints at once when it moves, and a paint waits for Qt's drawing
        // threads, long on a busy machine): a batch of thousands of lines would
        // otherwise spend its time painting.
        QElapsedTimer gezeigt;
        int schritte = 0;
        const int cBetrag = ds.fieldIndex(QStringLiteral("BETRAG"));
        const int cSh = ds.fieldIndex(QStringLiteral("SH"));
        const int cUmsinfo = ds.fieldIndex(QStringLiteral("UMSINFO"));
        for (const auto& [row, nr] : zeilen) {
            // The list keeps its rows while the batch runs; a moved line is searched.
            if (row < ds.recordCount() && ganz(ds.value(row, cNr)) == nr)
                ds.setCurrentRow(row);
            else if (!ds.locate(QStringLiteral("NR"), nr))
                continue;
            // the amount for the sum, the rest of the line only for the progress text
            Umsatz u;
            // Read before the booking, since the cursor may stand elsewhere afterwards.
            u.BETRAG = ds.value(ds.currentRow(), cBetrag).toDouble();
            u.SH = ds.value(ds.currentRow(), cSh).toString().trimmed();
            ++schritte;
            // The timer is not valid before its first start, so the first line is shown at once
            // and later ones after at least 250 ms.
            if (!gezeigt.isValid() || gezeigt.elapsed() >= 250) {
                u.UMSINFO = ds.value(ds.currentRow(), cUmsinfo).toString();
                lauf.form.setPosition(schritte * schritt);
                lauf.form.setText(QStringLiteral("Buche: ") + u.UMSINFO.trimmed() + u' '
                                  + formatFloat(QStringLiteral("#,##0.00 "), u.BETRAG) + geld() + u' ' + u.SH);
                // Lets the window repaint but holds back clicks and keys, so that no second action
                // starts in the middle of the batch.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                gezeigt.start();
            }
            // Refused lines count neither in the number nor in the sum. An exception ends the
            // batch here; the lines booked before it stay.
            if (ZeileBuchen(true)) {
                summe += u.vorzeichenBetrag();
                ++anzahl;
            }
        }
    }
    if (ds.isOpen() && !ds.isEmpty())
        ds.first();
    // Stands outside the block above, so the progress window and the wait cursor are gone before
    // the message appears.
    MsgDlg(Umsatzbuchung::stapelMeldung(anzahl, summe, geld()), MsgKind::Information);
    m_db.commitRetaining();
}

}
