#include "receivables/Ruecklastschrift.h"

#include "accounting/BuchenZustand.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <cmath>
#include <stdexcept>

namespace domv {

const QString Ruecklastschrift::kMsgKeinKonto =
    QStringLiteral("Wählen Sie bitte das Konto des Bewohners/Eigentümers aus (Schalter \"K\").");
const QString Ruecklastschrift::kMsgKontoZuerst =
    QStringLiteral("Wählen Sie bitte zuerst das Konto des Bewohners/Eigentümers aus (Schalter \"K\" klicken).");
const QString Ruecklastschrift::kMsgGebuehrenkonto = QStringLiteral(
    "Das ausgewählte Konto für Rücklastschriftgebühren wurde entfernt bzw. ist noch nicht zugeordnet. Klicken Sie "
    "\"Abbruch\" und wählen Sie bitte ein anderes Konto für dieses Haus im Register Verwaltung - Konten -Spezielle Konten "
    "zuordnen aus.");
const QString Ruecklastschrift::kMsgGebuehrNull = QStringLiteral(
    "Geben Sie eine Rücklastschriftgebühr größer Null ein. Wenn Sie keine Gebühr buchen möchten, klicken Sie "
    "\"Rücklastschriftgebühr automatisch sollstellen\" und \"Als Festbetrag belasten\" nicht an.");
const QString Ruecklastschrift::kMsgBetragFrage = QStringLiteral("Geben Sie den Betrag der Rücklastschrift ein (Schalter \"?\").");
const QString Ruecklastschrift::kMsgBetrag = QStringLiteral("Geben Sie den Betrag der Rücklastschrift ein.");
const QString Ruecklastschrift::kMsgKeineBKArt = QStringLiteral(
    "Sie haben keine Vorauszahlungsart vom Typ Betriebskosten definiert (siehe Haus-Daten-Zahlungen). Die "
    "Rücklastschriftgebühr kann deshalb nicht gebucht werden.");

Ruecklastschrift::Ruecklastschrift(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
{
}

Ruecklastschrift::Umlage Ruecklastschrift::Umlage::laden(const IniFile& ini)
{
    const QString s = QStringLiteral("RLMAHNGEBUEHR");
    return {!ini.readBool(s, QStringLiteral("NICHTBEWUMLAGE"), false), !ini.readBool(s, QStringLiteral("NICHTEIGUMLAGE"), false)};
}

std::optional<Ruecklastschrift::Gebuehrenkonto> Ruecklastschrift::gebuehrenkonto(int haus, int knr)
{
    const QString spalte = knr > 199999 ? QStringLiteral("EKtoRueckLas") : QStringLiteral("BKtoRueckLas");
    Query q(m_db, QStringLiteral("select KNR, KBEZ, KNRSTR, KUschlNr1 from konten where ONR=:IONR "
                                 "and KNR = (select %1 from objekte where ONR=:IONR2)")
                      .arg(spalte));
    q.bind(QStringLiteral("IONR"), haus);
    q.bind(QStringLiteral("IONR2"), haus);
    q.exec();
    if (!q.next())
        return std::nullopt;
    Gebuehrenkonto k;
    k.knr = q.value(0).toInt();
    k.kbez = q.value(1).toString().trimmed();
    k.knrstr = q.value(2).toString().trimmed();
    k.schluessel = q.value(3).isNull() ? -1 : q.value(3).toInt();
    return k;
}

QString Ruecklastschrift::betragText(double v, const QString& geld)
{
    return formatFloat(QStringLiteral("#,##0.00"), v) + u' ' + geld;
}

QString Ruecklastschrift::pruefen(const Eingabe& e, const std::optional<Gebuehrenkonto>& konto, bool* feldGebuehr) const
{
    if (feldGebuehr)
        *feldGebuehr = false;
    if (e.knr < 0)
        return kMsgKeinKonto;
    if (!konto)
        return kMsgGebuehrenkonto;
    if (e.gebuehr <= 0.0 && (e.autoSoll || e.festbetrag)) {
        if (feldGebuehr)
            *feldGebuehr = true;
        return kMsgGebuehrNull;
    }
    if (!e.nachzSeite() && e.splitSumme == 0.0)
        return kMsgBetragFrage;
    if (e.nachzSeite() && e.nachzBetrag == 0.0)
        return kMsgBetrag;
    if (e.online && e.kontoVorgegeben && std::fabs(e.onlineBetrag - e.summe()) > 0.001)
        return QStringLiteral("Sie verbuchen einen Online-Umsatz. Die Summe Rücklastschrift muss gleich ") +
               betragText(e.onlineBetrag, m_vars.Geldsymbol) + QStringLiteral(" sein.");
    return {};
}

Ruecklastschrift::Ergebnis Ruecklastschrift::buchen(const Eingabe& e, const Gebuehrenkonto& gk, const Umlage& umlage)
{
    const QString geld = m_vars.Geldsymbol;
    const bool eigentuemer = e.knr >= 200000;
    const bool umlegbar = umlage.fuer(e.knr);
    const QString konto = u'"' + e.kontoText + u'"';
    const QString lastschrift = e.keineLastschrift ? QStringLiteral("1") : QString();
    const QString text = QStringLiteral("Rücklastschrift ") + e.text;
    const double gebuehr = e.gebuehr;
    QStringList bericht;
    Ergebnis ergebnis;

    m_vars.LoadVZArten(e.haus, m_db);
    m_vars.CopyVZArrays(e.knr);
    const TVorauszArten arten = m_vars.VZAktiv;

    // The payment routine works on the shared counters: they hold this booking's
    // voucher and statement numbers while it runs and come back afterwards.
    Buchungswerte& w = buchungswerte();
    struct Zurueck {
        Buchungswerte& w;
        Buchungswerte alt;
        ~Zurueck()
        {
            w.LfdBelegNr = alt.LfdBelegNr;
            w.LfdKAuszugNr = alt.LfdKAuszugNr;
            w.LfdKAuszugBlatt = alt.LfdKAuszugBlatt;
            w.Split = alt.Split;
            w.OPTeilBetrag = alt.OPTeilBetrag;
            w.OPTeilBNR = alt.OPTeilBNR;
            w.OPTeilKonto = alt.OPTeilKonto;
            w.OPTeilHaus = alt.OPTeilHaus;
            w.OPTeilArt = alt.OPTeilArt;
            w.OPTeilMwst = alt.OPTeilMwst;
            w.OPTeilText = alt.OPTeilText;
        }
    } zurueck{w, w};
    w.LfdBelegNr = e.belegNr;
    w.LfdKAuszugNr = e.kauszugNr;
    w.LfdKAuszugBlatt = e.kauszugBlatt;

    Buchungsroutinen r(m_db, m_vars);
    r.KAuszugNrAktiv = e.kauszugNr != -1 || e.kauszugBlatt != -1;
    BuchenZustand z;
    z.AktHausNr = e.haus;
    z.BelegNrHausNr = e.haus;
    z.BelegNrFest = true;
    OffenePosten op(m_db, m_vars, r, z, w);

    int bankKontoNr = e.bankKontoNr;
    if (bankKontoNr == 0)
        bankKontoNr = op.bankKonto(e.haus, e.bankNr);
    // A posting against account 0 would vanish from every balance.
    if (bankKontoNr == 0)
        throw std::runtime_error(
            QStringLiteral("Die Bank hat im Haus %1 kein Bankkonto (Sachkonto).").arg(e.haus).toStdString());

    UnitOfWork uow(m_db);

    // Fee expense of the house, out of the bank.
    if (gebuehr != 0.0) {
        Buchungszeile b{.ONR = e.haus, .KSoll = gk.knr, .KHaben = bankKontoNr, .KlasseSoll = 1, .KlasseHaben = 20,
                        .BankNrHaben = e.bankNr, .Datum = e.datumGebuehr, .WDatum = e.datumGebuehr, .Mwst = 0.0,
                        .Betrag = gebuehr, .BelegNr = e.belegNr, .KAuszugNr = e.kauszugNr, .KAuszugBlatt = e.kauszugBlatt,
                        .Text = QStringLiteral("Rücklastschriftgebühr ") + e.kontoText};
        r.InsertBuchung(b);
        bericht << QStringLiteral("Rücklastschriftgebühr ") + betragText(gebuehr, geld) + QStringLiteral(" auf Konto \"") +
                       gk.text() + QStringLiteral("\" als Ausgabe gebucht.");
    }

    // Fixed amount in the settlement.
    if (gebuehr != 0.0 && e.festbetrag && umlegbar) {
        // The key becomes part of a column name: only the keys 1 to 98 of a house.
        const bool schluessel = gk.schluessel >= 1 && gk.schluessel <= 98;
        const QString k = QString::number(gk.schluessel);
        // The house's total grows only with a share that took the fee.
        const bool anteil = schluessel
            && m_db.execute(QStringLiteral("update anteile set S%1 = S%1 + :IS where ONR=:IONR and KNR=:IKNR").arg(k),
                            {{QStringLiteral("IS"), gebuehr}, {QStringLiteral("IONR"), e.haus}, {QStringLiteral("IKNR"), e.knr}})
                > 0;
        if (anteil) {
            m_db.execute(QStringLiteral("update objekte set GA%1 = GA%1 + :IS where ONR=:IONR").arg(k),
                         {{QStringLiteral("IS"), gebuehr}, {QStringLiteral("IONR"), e.haus}});
            bericht << QStringLiteral("Rücklastschriftgebühr ") + betragText(gebuehr, geld) + QStringLiteral(" als Festbetrag für ") +
                           konto + QStringLiteral(" belastet");
        } else {
            bericht << QStringLiteral("!! Rücklastschriftgebühr ") + betragText(gebuehr, geld) +
                           QStringLiteral(" konnte nicht als Festbetrag für ") + konto + QStringLiteral(" belastet werden.") +
                           QStringLiteral(" Bitte wählen Sie einen Umlageschlüssel für das Konto ") + gk.text() +
                           QStringLiteral(" aus (Register Verwaltung -> Gruppe Haus -> Schalter Konten -> Konto bearbeiten -> "
                                          "Umlageschlüssel wählen!). ");
        }
    }

    // Reversal: a negative debit position, paid at once out of the bank.
    std::array<double, 9> betraege{};
    double betrag = 0.0;
    if (e.nachzSeite()) {
        betrag = -e.nachzBetrag;
    } else {
        for (size_t i = 1; i <= 8; ++i) {
            betraege[i] = -e.betraege[i];
            betrag += betraege[i];
        }
    }
    Sollstellung s;
    s.ONR = e.haus;
    s.KNR = e.knr;
    s.Datum = e.datumSoll;
    s.Total = betrag;
    s.IsLastschr = QStringLiteral("N");
    s.Text = text;
    s.LastBank = e.bankNr;
    s.VZArten = arten;
    s.Betraege = betraege;
    s.GN = e.nachzahlung;
    s.Art = 7;
    const int storno = r.SollstellungBuchen(s);
    if (storno == 0)
        throw std::runtime_error(QStringLiteral("Die Rücklastschrift konnte nicht als Sollstellung gebucht werden: keine "
                                                "Zahlungsart des Kontos hat einen Betrag.")
                                     .toStdString());
    const std::optional<OffenerPosten> p = op.direkt(storno);
    if (!p)
        throw std::runtime_error(
            QStringLiteral("Die Sollstellung der Rücklastschrift (Nr. %1) ist nicht als offener Posten lesbar.").arg(storno).toStdString());
    if (p->split() && !p->sammler())
        op.LoadOPSplit(p->SPLITNR, w.Split.VZBetraege);
    int bankKonto = bankKontoNr;
    int zaehler = 0;
    op.OPZahlungBuchen(*p, e.bankNr, bankKonto, e.datumSoll, betrag, text, 1, zaehler, 2);
    ergebnis.bnr = z.LetzteBNR;
    bericht << QStringLiteral("Rücklastschrift ") + formatFloat(QStringLiteral("#,##0.00"), betrag) + QStringLiteral(" für ") + konto +
                   QStringLiteral(" gebucht.");
    for (double& b : betraege)
        b = -b;
    betrag = -betrag;

    // The fee in the new debit position.
    int gebuehrArt = 0;
    if (gebuehr != 0.0 && e.autoSoll && umlegbar) {
        if (eigentuemer) {
            if (!e.nachzahlung) {
                betraege[1] += gebuehr;
                betrag += gebuehr;
            }
            gebuehrArt = 1;
        } else {
            for (int klasse : {11, 12}) {
                for (int i = 1; i <= 8 && gebuehrArt == 0; ++i)
                    if (arten.Belegt[size_t(i)] && arten.Klasse[size_t(i)] == klasse)
                        gebuehrArt = i;
                if (gebuehrArt)
                    break;
            }
            if (gebuehrArt) {
                betraege[size_t(gebuehrArt)] += gebuehr;
                if (!e.nachzahlung)
                    betrag += gebuehr;
            } else {
                MsgDlg(kMsgKeineBKArt, MsgKind::Information);
            }
        }
    }

    // The new debit position.
    Sollstellung n;
    n.ONR = e.haus;
    n.KNR = e.knr;
    n.Datum = e.datumSoll;
    n.IsLastschr = lastschrift;
    n.LastBank = e.bankNr;
    n.VZArten = arten;
    n.Art = 7;
    if (e.nachzahlung) {
        n.GN = true;
        n.Total = betrag;
        // A tenant's arrears are one amount (the kinds are not read); an owner's keep their kinds.
        n.Betraege = betraege;
        if (!eigentuemer && gebuehrArt)
            n.Betraege[size_t(gebuehrArt)] -= gebuehr;
        n.Text = e.text;
        r.SollstellungBuchen(n);
        if (umlegbar && gebuehr != 0.0 && e.autoSoll && gebuehrArt != 0) {
            Sollstellung g = n;
            g.GN = false;
            g.Total = gebuehr;
            g.Betraege = {};
            g.Betraege[size_t(gebuehrArt)] = gebuehr;
            g.Text = QStringLiteral("RL-Gebühr ") + text;
            r.SollstellungBuchen(g);
        }
    } else {
        n.GN = false;
        n.Total = betrag;
        n.Betraege = betraege;
        n.Text = text;
        r.SollstellungBuchen(n);
    }
    bericht << QStringLiteral("Erneute Sollstellung über ") + betragText(betrag, geld);

    // A fee that is not passed on in the settlement: a debit position of its own.
    if (!umlegbar && gebuehr != 0.0 && e.autoSoll) {
        Sollstellung g;
        g.ONR = e.haus;
        g.KNR = e.knr;
        g.Datum = e.datumSoll;
        g.IsLastschr = lastschrift;
        g.LastBank = e.bankNr;
        g.VZArten = arten;
        g.Art = 7;
        g.GN = true;
        g.Total = gebuehr;
        g.Betraege[1] = gebuehr;
        g.Text = QStringLiteral("Gebühr ") + text;
        r.SollstellungBuchen(g);
        bericht << QStringLiteral("Sollstellung über Rücklastschriftgebühr ") + betragText(gebuehr, geld);
    }

    uow.commit();
    ergebnis.bericht = bericht.join(QStringLiteral("\r\r")) + QStringLiteral("\r\rfür ") + konto + QStringLiteral(" durchgeführt.");
    return ergebnis;
}

}
