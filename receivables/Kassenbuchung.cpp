#include "receivables/Kassenbuchung.h"

#include "accounting/Buchungsroutinen.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

namespace domv {

const QString Kassenbuchung::kMsgKasseWaehlen = QStringLiteral("Bite wählen Sie eine Kasse aus.");
const QString Kassenbuchung::kMsgKeineKasse = QStringLiteral(
    "Dieser Umsatz kann nicht gebucht werden. Sie haben dem ausgewählten Haus noch keine Kasse zugeordnet. Klicken Sie "
    "Hilfe für weitere Informationen.");
const QString Kassenbuchung::kUmbuchung = QStringLiteral("Umbuchung");

Kassenbuchung::Kassenbuchung(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
{
}

int Kassenbuchung::onlKasse(int bank)
{
    const QVariant v = m_db.scalar(QStringLiteral("select ONLKASSE from banken where NR=:INR"), {{QStringLiteral("INR"), bank}});
    return v.isNull() ? -1 : v.toInt();
}

void Kassenbuchung::kasseMerken(int bank, int kasse)
{
    m_db.execute(QStringLiteral("update banken set ONLKASSE=:K where NR=:INR"),
                 {{QStringLiteral("K"), kasse}, {QStringLiteral("INR"), bank}});
}

QString Kassenbuchung::kurzBez(int bank)
{
    return m_db.scalar(QStringLiteral("select KURZBEZ from banken where NR=:INR"), {{QStringLiteral("INR"), bank}})
        .toString()
        .trimmed();
}

QList<Kasse> Kassenbuchung::kassen(int haus)
{
    QList<Kasse> l;
    Query q(m_db, QStringLiteral("select nr, kurzbez, bezeichnung from banken "
                                 "where nr in (select banknr from objbanken where onr=:IONR) and art=1"));
    q.bind(QStringLiteral("IONR"), haus);
    q.exec();
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toString().trimmed() + u' ' + q.value(2).toString().trimmed()});
    return l;
}

int Kassenbuchung::vorauswahl(const QList<Kasse>& kassen, int onlKasse)
{
    int i = kassen.isEmpty() ? -1 : 0;
    for (int k = 0; k < kassen.size(); ++k)
        if (kassen[k].nr == onlKasse)
            i = k;
    return i;
}

int Kassenbuchung::bankKonto(int haus, int bank)
{
    return m_db.scalar(QStringLiteral("select knr from konten where ONR=:ONR and BANKNR=:BANKNR"),
                       {{QStringLiteral("ONR"), haus}, {QStringLiteral("BANKNR"), bank}})
        .toInt();
}

Kassenbuchung::Ergebnis Kassenbuchung::buchen(const Eingabe& e)
{
    Ergebnis r;
    r.kasseKonto = bankKonto(e.haus, e.kasse);
    r.bankKonto = bankKonto(e.haus, e.bank);
    // A posting against account 0 would vanish from every balance.
    if (r.kasseKonto == 0 || r.bankKonto == 0)
        throw Fehler(QStringLiteral("Dieser Umsatz kann nicht gebucht werden. %1 hat im Haus %2 kein Bankkonto (Sachkonto).")
                         .arg(r.kasseKonto == 0 ? QStringLiteral("Die Kasse") : QStringLiteral("Die Bank"))
                         .arg(e.haus));
    r.text = e.text.trimmed().isEmpty() ? kUmbuchung : e.text.trimmed();
    Buchungszeile z{.ONR = e.haus, .KlasseSoll = 20, .KlasseHaben = 20, .Datum = e.datum, .WDatum = e.datum, .Mwst = 0.0,
                    .Betrag = e.betrag, .BelegNr = e.belegNr, .KAuszugNr = e.kauszugNr, .KAuszugBlatt = e.kauszugBlatt,
                    .Text = r.text, .NichtUmlegen = false, .GN = 0};
    if (e.auszahlung) {
        z.KSoll = r.kasseKonto;
        z.BankNrSoll = e.kasse;
        z.KHaben = r.bankKonto;
        z.BankNrHaben = e.bank;
    } else {
        z.KSoll = r.bankKonto;
        z.BankNrSoll = e.bank;
        z.KHaben = r.kasseKonto;
        z.BankNrHaben = e.kasse;
    }
    Buchungsroutinen routinen(m_db, m_vars);
    routinen.KAuszugNrAktiv = e.kauszugNr != -1 || e.kauszugBlatt != -1;
    r.bnr = routinen.InsertBuchung(z);
    Query q(m_db, QStringLiteral("select KSTRSOLL, KSTRHABEN, MWST, TEXT from buchung where BNR=:BNR"));
    q.bind(QStringLiteral("BNR"), r.bnr);
    q.exec();
    if (q.next()) {
        const QString soll = q.value(0).toString().trimmed(), haben = q.value(1).toString().trimmed();
        r.kstrKasse = e.auszahlung ? soll : haben;
        r.kstrBank = e.auszahlung ? haben : soll;
        r.mwst = q.value(2).toDouble();
        r.text = q.value(3).toString();
    }
    return r;
}

void Kassenbuchung::zeileAktualisieren(Dataset& zeile, const Eingabe& e, const Ergebnis& r)
{
    zeile.edit();
    zeile.setValue(QStringLiteral("GEBUCHT"), QStringLiteral("J"));
    zeile.setValue(QStringLiteral("GKTOAKT"), e.bank);
    zeile.setValue(QStringLiteral("TEXT"), r.text);
    zeile.setValue(QStringLiteral("KNR"), r.kasseKonto);
    zeile.setValue(QStringLiteral("KNRSTR"), r.kstrKasse);
    zeile.setValue(QStringLiteral("BKONTOSTRC"), r.kstrBank);
    zeile.setValue(QStringLiteral("BELNR"), e.belegNr);
    zeile.setValue(QStringLiteral("ONR"), e.haus);
    zeile.setValue(QStringLiteral("BNR"), r.bnr);
    zeile.setValue(QStringLiteral("ART"), 20);
    zeile.setValue(QStringLiteral("MWST"), r.mwst);
    zeile.post();
}

QString Kassenbuchung::merkFrage(const QString& bankKurz, const QString& kassenText)
{
    return QStringLiteral("Sie haben das Bankkonto ") + bankKurz + QStringLiteral(" und die Kasse ") + QStringLiteral("\r\r") +
           kassenText + QStringLiteral("\r\r") +
           QStringLiteral(" gebucht. Sollen zukünftige Auszahlungen/Einzahlungen automatisch dieser Kasse ") +
           QStringLiteral("zugeordnet werden?");
}

}
