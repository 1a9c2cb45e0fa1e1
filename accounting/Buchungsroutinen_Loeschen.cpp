// Deleting bookings: single postings, payments (which reopen their item), open
// items with their payments, and collectives.
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungsroutinen_Intern.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <vector>

namespace domv {

using namespace buchung;

namespace {

const QString kSammlerMitglied = QStringLiteral(
    "Diese Buchung ist Teil einer Sammel-Lastschrift (DTA) und kann nicht gelöscht werden.\r\r"
    "Wenn der Sammler noch nicht gebucht wurde, kann er in \"Buchhaltung-Sollstellungen buchen\" gelöscht werden.\r\r"
    "Gebuchte Sammler können in \"Register Listen -> Bereich Buchhaltung -> Übersicht Bankkonto\" gelöscht werden.");
const QString kAnfangsbestand = QStringLiteral(
    "Anfangsbestand/Saldovortrag kann nicht gelöscht werden. Sie können den Anfangsbestand/Saldovortrag unter Register "
    "Verwaltung - Konten -Anfangsbestand(EB-Wert) gleich Null setzen oder ändern.");
const QString kLieferantenzahlung = QStringLiteral(
    "Wollen Sie alle dazugehörigen Sollstellungen und Zahlungen löschen? Klicken Sie auf \"Ja\" wenn die Positionen "
    "gelöscht oder auf \"Nein\" wenn nichts gelöscht werden soll.");
const QString kOPAuchLoeschen = QStringLiteral("Dazugehörigen OP auch löschen?");
const QString kSammlerFrage = QStringLiteral("Sammler (inkl. aller darin enthaltenen Sollstellungen und Zahlungen!)\r\r"
                                             "wirklich löschen?");
const QString kNichtVorhanden = QStringLiteral("Die Buchung ist nicht mehr vorhanden.");
// The savepoint, its rollback and its release must all use this one name.
const QString kSavepoint = QStringLiteral("DOMV_BUCHUNG_LOESCHEN");

// Any answer other than Yes, such as a closed dialog, counts as No.
bool ja(const QString& text)
{
    return MsgDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
}

// NULL and a missing column both read as 0, so use leer() where the difference between 0 and NULL
// matters.
int ganz(const QVariantMap& m, const char* spalte)
{
    return m.value(QString::fromLatin1(spalte)).toInt();
}

// A column name that is not in the map also counts as NULL, so the spelling must match the
// upper-case keys of alsMap.
bool leer(const QVariantMap& m, const char* spalte)
{
    return m.value(QString::fromLatin1(spalte)).isNull();
}

// A row whose counter side is a payment kind keeps its payments' parts in BUCHZAHL.
bool zahlungsartKlasse(int k)
{
    // Both ends of 110 to 170 belong to the range.
    return k == 10 || k == 11 || k == 12 || k == 15 || zwischen(k, 110, 170);
}

// Reads the whole result before returning, so callers can delete from the same tables while they
// loop over the numbers.
std::vector<int> zahlen(Database& db, const QString& sql, const SqlParams& p)
{
    Query q(db, sql);
    q.bind(p);
    q.exec();
    std::vector<int> out;
    while (q.next())
        out.push_back(q.value(0).toInt());
    return out;
}

}

// Runs arbeit either as a unit of work of its own or under a savepoint within the caller's. The
// exception goes on in both cases, so the caller learns of the failure and decides about the rest
// of its own unit.
void Buchungsroutinen::alsEinheit(const std::function<void()>& arbeit)
{
    if (m_db.openUnitsOfWork() == 0) {
        UnitOfWork uow(m_db);
        arbeit();
        uow.commit();
        return;
    }
    // Inside a caller's unit: undo only the deletion, commit nothing.
    m_db.execute(QStringLiteral("SAVEPOINT ") + kSavepoint);
    try {
        arbeit();
    } catch (...) {
        // If the rollback fails as well, its DbError is swallowed so that the rethrow below passes
        // on the original cause.
        try {
            m_db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
        } catch (const DbError&) {
        }
        throw;
    }
    // Reached only on success; the changes then belong to the caller's unit and end with its
    // commit or rollback.
    m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
}

// Leaves SPLITBUCH and the open amount of a paid item alone. Callers adjust those first and run
// this inside alsEinheit.
void Buchungsroutinen::buchungLoeschen(int BNR)
{
    const SqlParams p{{QStringLiteral("BNR"), BNR}};
    m_db.execute(QStringLiteral("delete from buchzahl where BNR=:BNR"), p);
    m_db.execute(QStringLiteral("delete from buchung where BNR=:BNR"), p);
}

void Buchungsroutinen::postenLoeschen(int OPNR)
{
    // The item with all its rows and all its payments (with their parts).
    const SqlParams p{{QStringLiteral("OPNR"), OPNR}};
    // The subselect needs the BUCHUNG rows, so the parts must go before the rows themselves.
    // SPLITBUCH uses the open-item number as its BNR, as InsertBuchung wrote it.
    m_db.execute(QStringLiteral("delete from buchzahl where BNR in (select BNR from buchung where OPNR=:OPNR)"), p);
    m_db.execute(QStringLiteral("delete from splitbuch where BNR=:OPNR"), p);
    m_db.execute(QStringLiteral("delete from buchung where OPNR=:OPNR"), p);
}

// Example: if SLEVBUCH holds collective 12 with OPNR 10 and 14 with OPNR 10, deleting 12 gives n =
// 10, and the loop clears 12, 14, 10 and 12 again. A repeated number does no harm, since its
// second pass finds no rows.
void Buchungsroutinen::sammlerLoeschen(int LBNR)
{
    const QVariant opnr = m_db.scalar(QStringLiteral("select OPNR from slevbuch where LBNR=:LBNR"), {{QStringLiteral("LBNR"), LBNR}});
    // Without a SLEVBUCH row or an OPNR in it, the collective counts as its own item.
    const int n = opnr.isNull() ? LBNR : opnr.toInt();
    // The collective's own number, its item's and those of the payments made on it.
    std::vector<int> nummern = zahlen(m_db, QStringLiteral("select LBNR from slevbuch where OPNR=:N or OPNR=:X"),
                                      {{QStringLiteral("N"), n}, {QStringLiteral("X"), LBNR}});
    nummern.push_back(n);
    nummern.push_back(LBNR);
    for (int l : nummern) {
        const SqlParams p{{QStringLiteral("L"), l}};
        // Open items go as a whole, including payments on them that lie outside this collective.
        // The statements after the loop then take what is left under the number, such as payments
        // on items from elsewhere.
        for (int posten : zahlen(m_db, QStringLiteral("select distinct OPNR from buchung where LBNR=:L and OPBETRAG is not null and OPNR is not null"), p))
            postenLoeschen(posten);
        // This and the next statement find their rows through BUCHUNG, so the delete from BUCHUNG
        // has to come last.
        m_db.execute(QStringLiteral("delete from buchzahl where BNR in (select BNR from buchung where LBNR=:L)"), p);
        m_db.execute(QStringLiteral("delete from splitbuch where BNR in (select SPLITNR from buchung where LBNR=:L)"), p);
        m_db.execute(QStringLiteral("delete from buchung where LBNR=:L"), p);
    }
    const SqlParams p{{QStringLiteral("N"), n}, {QStringLiteral("X"), LBNR}};
    m_db.execute(QStringLiteral("delete from slevbuch where OPNR=:N or OPNR=:X or LBNR=:X"), p);
}

// Undoes what the payment did to its item and then removes it. There are three ways: the item goes
// too, an item without payment kinds gets its amount back (a split one is reset as a whole), or
// each paid part returns to its own row.
void Buchungsroutinen::zahlungZurueckgeben(const QVariantMap& zahlung, double Betrag, bool OPBehalten)
{
    const int opnr = ganz(zahlung, "OPNR");
    const int bnr = ganz(zahlung, "BNR");
    Query zeilen(m_db, QStringLiteral("select bnr,ksoll,khaben,artsoll,arthaben,datum,betrag,opbetrag,text,mwst, splitnr,opnr "
                                      "from buchung where OPNR=:OPNR and OPBETRAG IS NOT NULL order by khaben"));
    zeilen.bind(QStringLiteral("OPNR"), opnr);
    zeilen.exec();
    // The row with the lowest KHABEN stands for the item: its amount and classes decide which way
    // is taken.
    const QVariantMap erste = zeilen.next() ? alsMap(zeilen) : QVariantMap();
    zeilen.close();
    const double splitSumme =
        m_db.scalar(QStringLiteral("select Betrag from splitbuch where BNR=:BNR"), {{QStringLiteral("BNR"), opnr}}).toDouble();

    // An item that is gone or shows no amount any more goes with the payment.
    if (erste.isEmpty() || (erste.value(QStringLiteral("BETRAG")).toDouble() == 0.0 && splitSumme == 0.0 && !OPBehalten)) {
        // The payment carries the same OPNR, so it is deleted along with the item.
        postenLoeschen(opnr);
        return;
    }
    // Reverses the sign rule of InsertBuchung. A creditor item lowered from 100 to 60 by a payment
    // of 40 gets +40. A tenant's credit raised from -500 to -300 by paying out 200 gets -200.
    const bool vorzeichen = zwischen(ganz(zahlung, "ARTSOLL"), 60, 64) || ganz(zahlung, "ARTHABEN") == 71;
    const double r = Money::Round2(vorzeichen ? -Betrag : Betrag);
    const SqlParams item{{QStringLiteral("OPNR"), opnr}};

    if (!zahlungsartKlasse(ganz(erste, "ARTSOLL")) && !zahlungsartKlasse(ganz(erste, "ARTHABEN"))) {
        if (leer(erste, "SPLITNR")) {
            m_db.execute(QStringLiteral("update buchung set OPBETRAG=OPBETRAG+:BETRAG where BNR=:BNR"),
                         {{QStringLiteral("BETRAG"), r}, {QStringLiteral("BNR"), erste.value(QStringLiteral("BNR"))}});
            buchungLoeschen(bnr);
        } else {
            // A split item opens again as a whole: every payment on it goes.
            m_db.execute(QStringLiteral("delete from buchzahl where BNR in (select BNR from buchung where OPNR=:OPNR and "
                                        "OPBETRAG IS NULL)"),
                         item);
            // The payment being deleted is among these rows, so this branch needs no
            // buchungLoeschen.
            m_db.execute(QStringLiteral("delete from buchung where OPNR=:OPNR and OPBETRAG IS NULL"), item);
            m_db.execute(QStringLiteral("update buchung set OPBETRAG=BETRAG where OPNR=:OPNR and OPBETRAG IS NOT NULL"), item);
            m_db.execute(QStringLiteral("update splitbuch set OPBETRAG=BETRAG where BNR=:OPNR"), item);
        }
        return;
    }

    // Matches no row, and so changes nothing, when the item is not split.
    m_db.execute(QStringLiteral("update splitbuch set OPBETRAG=OPBETRAG + :RBETRAG where BNR=:BNR"),
                 {{QStringLiteral("RBETRAG"), r}, {QStringLiteral("BNR"), opnr}});
    // OPNR in BUCHZAHL names the BNR of the row that was paid. A payment of 300 with the parts
    // 500: 200 and 501: 100 raises the split total by 300, row 500 by 200 and row 501 by 100.
    Query teile(m_db, QStringLiteral("select OPNR, BETRAG from buchzahl where BNR=:BNR"));
    teile.bind(QStringLiteral("BNR"), bnr);
    teile.exec();
    std::vector<std::pair<QVariant, double>> zurueck;
    while (teile.next())
        zurueck.emplace_back(teile.value(0), teile.value(1).toDouble());
    teile.close();
    // Without recorded parts the first row takes the full amount. It is Betrag and not r, because
    // the loop applies the sign itself.
    if (zurueck.empty())
        zurueck.emplace_back(erste.value(QStringLiteral("BNR")), Betrag);
    for (const auto& [zeile, betrag] : zurueck)
        m_db.execute(QStringLiteral("update buchung set OPBETRAG=OPBETRAG+:BETRAG where BNR=:BNR"),
                     {{QStringLiteral("BETRAG"), Money::Round2(vorzeichen ? -betrag : betrag)}, {QStringLiteral("BNR"), zeile}});
    // Comes last because it also deletes the parts that were read above.
    buchungLoeschen(bnr);
}

Hook<bool(int LBNR)>& Buchungsroutinen::sammlerLoeschenStandard()
{
    static Hook<bool(int)> frage("sammlerLoeschenBestaetigen");
    return frage;
}

// Each list is read in full before its loop, so a number may already be gone when its turn comes;
// its deletes then match nothing. Without a caller's unit each collective commits by itself, so
// earlier ones stay deleted if a later one fails.
void Buchungsroutinen::SammelbuchungenDesHausesLoeschen(int ONR)
{
    const SqlParams p{{QStringLiteral("ONR"), ONR}};
    // Asked again after the first pass: a collective's deletion may take others with it.
    for (const QString& sql :
         {QStringLiteral("select distinct LBNR from BUCHUNG where LBNR is not null and (ONRSOLL = :ONR or ONRHABEN = :ONR) "
                         "and BANKNRSOLL is not null"),
          QStringLiteral("select distinct LBNR from BUCHUNG where LBNR is not null and (ONRSOLL = :ONR or ONRHABEN = :ONR)")})
        for (int lbnr : zahlen(m_db, sql, p))
            BuchungLoeschen(lbnr, true, 0.0, true, false);
}

// Checks and questions come first and the deletion last, so no unit of its own is open while the
// user decides. With Sammler, BNR is a collective number and the other checks do not apply.
bool Buchungsroutinen::BuchungLoeschen(int BNR, bool Sammler, double Betrag, bool OhneRueckfrage, bool OPBehalten)
{
    if (Sammler) {
        if (!OhneRueckfrage) {
            const std::function<bool(int)>& frage = SammlerLoeschenBestaetigen ? SammlerLoeschenBestaetigen : sammlerLoeschenStandard().funktion();
            const bool loeschen = frage ? frage(BNR) : ja(kSammlerFrage);
            if (!loeschen)
                return false;
        }
        alsEinheit([&] { sammlerLoeschen(BNR); });
        return true;
    }

    const QVariantMap b = zeileLesen(m_db, BNR);
    if (b.isEmpty()) {
        MsgDlg(kNichtVorhanden, MsgKind::Information, MsgButton::OK);
        return false;
    }
    // Holds even with OhneRueckfrage: a member of a collective goes only with the whole
    // collective.
    if (!leer(b, "LBNR")) {
        MsgDlg(kSammlerMitglied, MsgKind::Information, MsgButton::OK);
        return false;
    }
    const bool anfangsbestand = ganz(b, "KSOLL") == 98000 || ganz(b, "KHABEN") == 98000;
    if (anfangsbestand && !OhneRueckfrage) {
        MsgDlg(kAnfangsbestand, MsgKind::Information, MsgButton::OK);
        return false;
    }
    // OPNR and OPBETRAG classify the row: no OPNR is a plain booking, OPNR without OPBETRAG a
    // payment, both an open item. An OPBETRAG of 0 is a fully paid item, not a payment, hence the
    // test for NULL.
    const bool einfach = leer(b, "OPNR");
    const bool zahlung = !einfach && leer(b, "OPBETRAG");
    const bool posten = !einfach && !zahlung;
    const bool split = !leer(b, "SPLITNR");
    const int opnr = ganz(b, "OPNR");

    // Stays false when no question is asked, so a payment deleted silently gives its amount back
    // and does not force its item out.
    bool mitPosten = false;
    if (!OhneRueckfrage) {
        // For a split item the row holds just one part, so the question shows the split total.
        double anzeige = Betrag;
        if (posten && split)
            anzeige = m_db.scalar(QStringLiteral("select Betrag from splitbuch where BNR=:BNR"),
                                  {{QStringLiteral("BNR"), b.value(QStringLiteral("SPLITNR"))}})
                          .toDouble();
        QString frage = einfach    ? QStringLiteral("Buchung ")
                        : zahlung  ? QStringLiteral("Zahlung ")
                        : split    ? QStringLiteral("Offener Posten (Split) ")
                                   : QStringLiteral("Offener Posten ");
        frage += QStringLiteral("\r\r");
        frage += QStringLiteral("Datum:   ") + b.value(QStringLiteral("DATUM")).toDate().toString(QStringLiteral("dd.MM.yyyy"))
                 + QStringLiteral("\r\r");
        frage += QStringLiteral("Text:   ") + b.value(QStringLiteral("TEXT")).toString().leftJustified(80, u' ')
                 + QStringLiteral("\r\r");
        frage += QStringLiteral("Betrag:   ") + formatFloat(QStringLiteral("#,##0.00 "), anzeige) + m_vars.Geldsymbol;
        frage += QStringLiteral("\r\r");
        // An open amount that differs from the full one, such as 60 of 100, means payments exist
        // that would be deleted too.
        if (posten && b.value(QStringLiteral("OPBETRAG")).toDouble() != b.value(QStringLiteral("BETRAG")).toDouble())
            frage += QStringLiteral("und bereits gebuchte Zahlungen (!) ");
        frage += QStringLiteral("wirklich löschen?\r");
        if (!ja(frage))
            return false;
        if (zahlung) {
            const bool lieferant = ganz(b, "ARTSOLL") == 71 && ganz(b, "ARTHABEN") == 20;
            if (lieferant) {
                // "No" keeps everything: the caller must not count the payment as gone.
                if (!ja(kLieferantenzahlung))
                    return false;
                mitPosten = true;
            } else {
                // "No" does not cancel here: the payment still goes, but its item stays and is
                // reopened.
                mitPosten = ja(kOPAuchLoeschen);
            }
        }
    }

    alsEinheit([&] {
        if (einfach) {
            if (split)
                m_db.execute(QStringLiteral("delete from splitbuch where BNR=:BNR"),
                             {{QStringLiteral("BNR"), b.value(QStringLiteral("SPLITNR"))}});
            else
                buchungLoeschen(BNR);
        } else if (posten || mitPosten) {
            postenLoeschen(opnr);
        } else {
            // Betrag is the caller's figure, not the amount stored in the row; it is what the item
            // gets back where no parts are recorded.
            zahlungZurueckgeben(b, Betrag, OPBehalten);
        }
    });
    return true;
}

}
