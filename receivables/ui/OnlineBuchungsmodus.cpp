/*
 * Books the current online-banking statement line through the booking dialog and leaves the
 * outcome in the result fields. OnlineUmsatzBuchen is the entry point: it clears the results, sets
 * house and bank, then picks a route from the status, the reserve field and OPModus.
 * OnlineOPBuchen splits further into collective transfer, returned debit, collector or open items,
 * and has the line updated after a success. The dialog's state Z carries house, posting number and
 * text between the steps, and ergebnisLesen copies them out. Bank and OPModus must be set before
 * the call.
 */
#include "receivables/ui/OnlineBuchungsmodus.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/TInputBetragDlg.h"

#include <QLabel>
#include <cmath>

namespace domv {

OnlineBuchungsmodus::OnlineBuchungsmodus(TBuchenDlg& dlg, Database& db, Dataset& umsaetze)
    : m_dlg(dlg)
    , m_db(db)
    , m_umsaetze(umsaetze)
    , m_regeln(db, *Vars)
{
    // Drops the kept line when the list changes, so that the next zeile() reads it again. A plain
    // cursor move is caught in zeile() itself by comparing row numbers.
    const auto vergessen = [this] { m_zeile.reset(); };
    QObject::connect(&m_umsaetze, &QAbstractItemModel::dataChanged, &m_wache, vergessen);
    QObject::connect(&m_umsaetze, &QAbstractItemModel::modelReset, &m_wache, vergessen);
    QObject::connect(&m_umsaetze, &QAbstractItemModel::rowsInserted, &m_wache, vergessen);
    QObject::connect(&m_umsaetze, &QAbstractItemModel::rowsRemoved, &m_wache, vergessen);
    QObject::connect(&m_umsaetze, &QAbstractItemModel::rowsMoved, &m_wache, vergessen);
    QObject::connect(&m_umsaetze, &QAbstractItemModel::layoutChanged, &m_wache, vergessen);
    // Default prompt, which a caller may replace. Cancelling yields nullopt, distinct from every
    // typed number; the field works in double, so rounding turns 16.9999 into 17 where a bare cast
    // would give 16.
    belegFrage = [this](int vorschlag) -> std::optional<int> {
        TInputBetragDlg frage(&m_dlg);
        frage.setWindowTitle(QStringLiteral("Beleg-Nr."));
        if (auto* l = frage.findChild<QLabel*>(QStringLiteral("Label1")))
            l->setText(QStringLiteral("Beleg-Nr.:"));
        if (auto* e = frage.findChild<TNumberEdit*>(QStringLiteral("NumberEdit1")))
            e->setDisplayFormat(QStringLiteral("0;-0"));
        double nr = vorschlag;
        if (!frage.Execute(nr, true))
            return std::nullopt;
        return int(std::lround(nr));
    };
}

Umsatz OnlineBuchungsmodus::zeile() const
{
    const int reihe = m_umsaetze.currentRow();
    if (!m_zeile || m_zeileReihe != reihe) {
        m_zeile = Umsatz::lesen(m_umsaetze, reihe);
        m_zeileReihe = reihe;
    }
    // Handed out by value: a booking step keeps its copy even when its own edit of the list drops
    // the kept line.
    return *m_zeile;
}

OnlineUmsatz OnlineBuchungsmodus::fuerDialog(const Umsatz& u) const
{
    OnlineUmsatz o;
    o.NR = u.NR;
    o.ONR = u.ONR;
    o.KNR = u.KNR;
    // The account class is looked up only for a positive account number; a line without one gets
    // class 0.
    o.ART = u.KNR > 0 ? TVarsRoutines::GetKontoKlasseDef(u.ONR, u.KNR, m_db) : 0;
    o.Status = u.STATUS;
    o.Betrag = u.BETRAG;
    o.SH = u.SH;
    o.Datum = u.DATUM;
    o.Text = u.TEXT;
    o.NameKunde = u.NAMEKUNDE;
    o.VZweck1 = u.VZWECK1;
    o.UmsInfo = u.UMSINFO;
    return o;
}

OnlineBuchungsmodus::RuecklagenAssistent& OnlineBuchungsmodus::ruecklagenAssistentStandard()
{
    return ruecklagenAssistentHook();
}

Ruecklagenbuchungswerte OnlineBuchungsmodus::ruecklagenWerte(const Umsatz& u) const
{
    const BuchenZustand& z = m_dlg.Z;
    Ruecklagenbuchungswerte w;
    w.Online = true;
    w.Haus = z.AktHausNr;
    // Vars holds the text of one house only. If that is not the dialog's house, the number stands
    // in for the text, so a wrong house name never appears.
    w.HausText = Vars && Vars->AktONR == z.AktHausNr ? Vars->AktHausText : QString::number(z.AktHausNr);
    // A voucher number fixed for the line wins over the running one.
    w.BelegNr = FesteBelegNr > 0 ? FesteBelegNr : buchungswerte().LfdBelegNr;
    w.Betrag = u.BETRAG;
    w.Datum = u.DATUM;
    w.WDatum = u.DATUM;
    w.Banken << Bank.Text;
    w.BankNrn << Bank.Nr;
    w.KAuszugSichtbar = z.KAuszugSichtbar;
    w.KAuszugNr = Bank.KAuszugNr;
    w.KAuszugBlatt = Bank.KAuszugBlatt;
    w.Text = !u.VZWECK1.trimmed().isEmpty() ? u.VZWECK1.trimmed() : u.TEXT.trimmed();
    w.Geldsymbol = Vars ? Vars->Geldsymbol : QStringLiteral("EUR");
    // A debit line moves money to the reserve: an allocation.
    w.Zufuehrung = u.SH == QLatin1String("S");
    w.Buchung1 = false;
    w.Buchung2 = true;
    // Exactly one way of naming the reserve is passed on: with RUECKBKTO 5, Bestandskonto is 5 and
    // RueckPos -1; with a null field, Bestandskonto is -1 and the dialog's RLPos is used.
    w.Bestandskonto = u.RUECKBKTO.isNull() ? -1 : u.RUECKBKTO.toInt();
    w.RueckPos = w.Bestandskonto >= 0 ? -1 : z.RLPos;
    w.Konto = u.KNR;
    return w;
}

OnlineBuchungsmodus::SEVSollstellungBuchen& OnlineBuchungsmodus::sevSollstellungBuchenStandard()
{
    // One hook for the whole program, created on first use, so it can be installed before any
    // booking mode exists.
    static SEVSollstellungBuchen h("sevSollstellungBuchen");
    return h;
}

// The result is always false, so a caller can report the missing function and give up in one
// return statement.
bool OnlineBuchungsmodus::nichtVerfuegbar(const QString& was)
{
    MsgDlg(funktionNichtVerfuegbarText(was), MsgKind::Information);
    return false;
}

// The results of the posting the dialog made: its text and VAT as written.
void OnlineBuchungsmodus::ergebnisLesen(int gegenkonto)
{
    BNR = m_dlg.Z.LetzteBNR;
    Haus = m_dlg.Z.AktHausNr;
    Gegenkonto = gegenkonto;
    Text = m_dlg.Z.LetzterText;
    Mwst = m_dlg.Z.LetzteMwst;
    if (BNR > 0) {
        // The posting routine tells what it stored; the row is read only for a
        // text the dialog did not keep or a posting written elsewhere.
        if (const std::optional<double> mwst = m_dlg.gespeicherteMwst(BNR); mwst && !Text.isEmpty()) {
            Mwst = *mwst;
            return;
        }
        // A text the dialog kept has precedence over the stored one, while the VAT is taken from
        // the row. If no row is found, both dialog values stay.
        Query& q = m_db.prepared(QStringLiteral("select TEXT, MWST from BUCHUNG where BNR=:BNR"));
        q.bind(QStringLiteral("BNR"), BNR);
        q.exec();
        if (q.next()) {
            if (Text.isEmpty())
                Text = q.value(0).toString().trimmed();
            Mwst = q.value(1).toDouble();
        }
    }
}

bool OnlineBuchungsmodus::OnlineUmsatzBuchen(bool automatisch, int status)
{
    BuchenZustand& z = m_dlg.Z;
    const Umsatz u = zeile();
    // Results of the previous line are cleared first, so a booking that fails or is cancelled does
    // not leave them behind.
    Text.clear();
    Gegenkonto = 0;
    BNR = -1;
    Mwst = 0.0;
    NichtGebucht.clear();
    // For these four statuses the dialog stays on its present house; otherwise the line's house is
    // selected.
    if (status != 2 && status != 3 && status != 222 && status != 333)
        m_dlg.OnlineHausWechseln(u.ONR, Bank.Nr);
    // Must follow the house change, because the account of a bank is looked up per house. Without
    // a house the account already in Bank is kept.
    Bank.Konto = m_dlg.Z.AktHausNr > 0 ? m_regeln.bankKonto(m_dlg.Z.AktHausNr, Bank.Nr) : Bank.Konto;
    Haus = z.AktHausNr;
    // Bank and cash transfers are settled before reserves and open items are considered. Status
    // 444 calls bankKasse with true, 555 with false.
    switch (status) {
    case 4:
    case 444:
    case 5:
    case 555:
        if (!bankKasse)
            return nichtVerfuegbar(QStringLiteral("Bank an Kasse"));
        return bankKasse(status == 4 || status == 444, z.AktHausNr);
    default:
        break;
    }
    if (!u.RUECKBKTO.isNull()) {
        bool ok = false;
        // A callback set on this object goes before the hook installed for the program. The hook
        // gets w as input and output: after a yes, posting number and text are read back from it.
        if (ruecklagenAssistent) {
            ok = ruecklagenAssistent(u);
        } else {
            const RuecklagenAssistent& hook = ruecklagenAssistentStandard();
            if (!hook.installiert())
                return nichtVerfuegbar(QStringLiteral("Rücklagen-Assistent"));
            Ruecklagenbuchungswerte w = ruecklagenWerte(u);
            ok = hook(w);
            if (ok) {
                BNR = w.BNR;
                Text = w.TextAus;
            }
        }
        if (ok) {
            Gegenkonto = u.KNR;
            Mwst = 0.0;
            z.OnlineLernen = false;
        }
        return ok;
    }
    // Both remaining routes post through the dialog, so it needs the bank, with the account found
    // above, beforehand.
    m_dlg.OnlineBankSetzen(Bank);
    if (OPModus)
        return OnlineOPBuchen(automatisch, status);
    const bool ok = m_dlg.OnlineFreiBuchen(fuerDialog(u), Bank, automatisch);
    if (ok)
        ergebnisLesen(z.LetztesGegenkonto);
    return ok;
}

bool OnlineBuchungsmodus::OnlineOPBuchen(bool automatisch, int status)
{
    const Umsatz u = zeile();
    bool ok = false;
    if (status == 3 || status == 333) {
        ok = OnlineSammelUeberweisungBuchen(automatisch);
    } else if (status == 223) {
        ok = OnlineRuecklastschriftBuchen();
    } else {
        const Umsatzbuchung::OPParameter p = m_regeln.opParameter(u, Bank.Nr, automatisch);
        m_liste = m_regeln.offenePosten(p);
        // The parameters are captured by value, so the dialog can load the same selection again
        // after this method has returned.
        m_dlg.onlineOPLader = [this, p] { return m_regeln.offenePosten(p); };
        if (m_liste.isEmpty()) {
            // No open item matches, so a collector is tried first. Its new number is written to
            // the line before booking, and the later update reads the line again and sees it.
            if (const auto sev = m_regeln.sevSammler(u)) {
                if (sev->neuOPBNR) {
                    m_umsaetze.edit();
                    m_umsaetze.setValue(QStringLiteral("OPBNR"), *sev->neuOPBNR);
                    m_umsaetze.post();
                }
                ok = OnlineSEVSammlerBuchen(sev->lbnr, Bank.Nr);
            } else if (automatisch) {
                MsgDlg(Umsatzbuchung::kMsgOPGebucht(u.VZWECK1), MsgKind::Information);
                return false;
            } else {
                // Interactive fallback to a free posting. The nested call cannot come back here,
                // since OPModus is now false, and it stays false until someone sets it again.
                // Returning directly also skips the open-item update below.
                OPModus = false;
                return OnlineUmsatzBuchen(automatisch, status);
            }
        } else {
            // Automatic mode takes the first item unasked; otherwise the user chooses in the
            // dialog. Both leave their posting in Z, where ergebnisLesen picks it up.
            ok = automatisch ? OnlineOPAutomatischBuchen(u.DATUM) : m_dlg.OnlineOPZeigen(m_liste, fuerDialog(u), Bank);
            if (ok)
                ergebnisLesen(u.KNR);
        }
    }
    if (ok)
        OnlineUmsaetzeNachfuehren();
    return ok;
}

bool OnlineBuchungsmodus::OnlineOPAutomatischBuchen(const QDate& datum)
{
    if (m_liste.isEmpty())
        return false;
    const OffenerPosten p = m_liste.first();
    Buchungswerte& w = buchungswerte();
    // A collective item keeps the current house. Other items switch to their own house, and split
    // amounts are loaded after that switch.
    if (!p.sammler()) {
        m_dlg.OnlineHausWechseln(p.ONR, Bank.Nr);
        if (p.split())
            m_dlg.LoadOPSplit(p.SPLITNR, w.Split.VZBetraege);
    }
    // The dialog's bank account is preferred. If it is 0, it is looked up for the item's house, or
    // for the current house when the item has none (ONR 0).
    int bankKonto = m_dlg.Z.BankKontoNr;
    if (bankKonto == 0)
        bankKonto = m_regeln.bankKonto(p.ONR > 0 ? p.ONR : m_dlg.Z.AktHausNr, Bank.Nr);
    int zaehler = 0;
    // Serves as the success mark: if the number is still -1 after the call, nothing was posted. An
    // older number left here would pass for a success.
    m_dlg.Z.LetzteBNR = -1;
    // Committed with the line by the window's unit of work.
    m_dlg.OPZahlungBuchen(p, Bank.Nr, bankKonto, datum, p.OPBETRAG, p.TEXT, 1, zaehler, 2);
    m_dlg.Z.LetzterText = p.TEXT;
    m_dlg.Z.LetzteMwst = 0.0;
    return m_dlg.Z.LetzteBNR != -1;
}

bool OnlineBuchungsmodus::OnlineSammelUeberweisungBuchen(bool automatisch)
{
    Umsatz u = zeile();
    Umsatzbuchung::SammelVorgaben v;
    v.bankNr = Bank.Nr;
    v.haus = m_dlg.Z.AktHausNr;
    v.automatisch = automatisch;
    v.belegFrage = belegFrage;
    auto routinen = std::make_unique<Buchungsroutinen>(m_db, *Vars);
    const Umsatzbuchung::SammelErgebnis e = m_regeln.SammelUeberweisungBuchen(u, v, *routinen, buchungswerte());
    // Without stored transfers the line may still be a collector, with OPBNR as its number.
    if (e.art == Umsatzbuchung::SammelErgebnis::KeineUeberweisungen)
        return OnlineSEVSammlerBuchen(u.OPBNR, Bank.Nr);
    for (const QString& m : e.meldungen)
        MsgDlg(m, MsgKind::Information);
    // Any message means the line was not booked; it is marked with status 8888 and the method ends
    // with no.
    if (!e.meldungen.isEmpty()) {
        m_umsaetze.edit();
        m_umsaetze.setValue(QStringLiteral("STATUS"), 8888);
        m_umsaetze.post();
        return false;
    }
    NichtGebucht = e.nichtGebucht;
    if (e.art != Umsatzbuchung::SammelErgebnis::Gebucht) {
        if (!e.nichtGebucht.isEmpty())
            MsgDlg(QStringLiteral("Folgende Überweisungen passen zu keinem offenen Posten und wurden nicht gebucht:\r\r")
                       + e.nichtGebucht.join(QStringLiteral("\r")),
                   MsgKind::Information);
        return false;
    }
    // The rules may have settled on another house. The voucher number's house moves along with it,
    // so the two stay equal.
    if (e.haus > 0 && e.haus != m_dlg.Z.AktHausNr) {
        m_dlg.Z.AktHausNr = e.haus;
        m_dlg.Z.BelegNrHausNr = e.haus;
    }
    // The results come straight from e, not through ergebnisLesen, because the rules posted this
    // without the dialog. Gegenkonto is 0, as no single account stands for the collection.
    FesteBelegNr = e.belegNr;
    Text = e.text;
    Gegenkonto = 0;
    Mwst = 0.0;
    BNR = e.bnr;
    Haus = m_dlg.Z.AktHausNr;
    m_dlg.Z.OnlineLernen = false;
    // A partial booking still counts as a yes; the leftovers are only reported.
    if (!e.nichtGebucht.isEmpty())
        MsgDlg(QStringLiteral("Folgende Überweisungen passen zu keinem offenen Posten und wurden nicht gebucht; sie bleiben "
                              "in der Liste der Überweisungen:\r\r")
                   + e.nichtGebucht.join(QStringLiteral("\r")),
               MsgKind::Information);
    return true;
}

bool OnlineBuchungsmodus::OnlineSEVSammlerBuchen(int lbnr, int bankNr)
{
    // Only prepares the query: it is closed so that the new parameters apply at its next opening.
    if (U1_DM) {
        Dataset& q = U1_DM->SEVSollstellungenIBQuery;
        q.close();
        q.setParam(QStringLiteral("SBLZ"), QString());
        q.setParam(QStringLiteral("IBANKNR"), bankNr);
        q.setParam(QStringLiteral("ISTATUSVON"), 0);
        q.setParam(QStringLiteral("ISTATUSBIS"), 3);
        q.setParam(QStringLiteral("LBNR_IN"), lbnr);
    }
    const auto& sev = sevSollstellungBuchen ? sevSollstellungBuchen : sevSollstellungBuchenStandard().funktion();
    if (!sev)
        return nichtVerfuegbar(QStringLiteral("SE-Verwaltung"));
    const Umsatz u = zeile();
    if (!sev(lbnr, bankNr, u.DATUM))
        return false;
    // The line carries the collector's voucher number as its SLEVBUCH row keeps it.
    Query& beleg = m_db.prepared(QStringLiteral("select max(BELEGNR) from SLEVBUCH where LBNR=:LBNR"));
    beleg.bind(QStringLiteral("LBNR"), lbnr);
    beleg.exec();
    // max() over no rows still returns one row holding NULL, hence the null test. Without a
    // positive number, FesteBelegNr keeps its value.
    if (beleg.next() && !beleg.isNull(0) && beleg.value(0).toInt() > 0)
        FesteBelegNr = beleg.value(0).toInt();
    beleg.close();
    Text = QStringLiteral("[SEV] ") + u.VZWECK1;
    // BNR is not set on this route, so it stays at the -1 from OnlineUmsatzBuchen.
    Gegenkonto = 0;
    Mwst = 0.0;
    m_dlg.Z.OnlineLernen = false;
    return true;
}

bool OnlineBuchungsmodus::OnlineRuecklastschriftBuchen()
{
    if (!ruecklastschrift)
        return nichtVerfuegbar(QStringLiteral("Rücklastschrift"));
    // The callback gets no arguments, and no result fields are filled here.
    return ruecklastschrift();
}

void OnlineBuchungsmodus::OnlineUmsaetzeNachfuehren()
{
    // Asks for the line anew, so edits made during the booking are included.
    m_regeln.UmsaetzeNachfuehren(m_umsaetze, zeile());
}

}
