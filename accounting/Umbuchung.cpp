#include "accounting/Umbuchung.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

namespace domv::Umbuchung {

QString pruefen(double betrag, int vonBank, int aufBank)
{
    if (betrag == 0.0)
        return QStringLiteral("Bite geben Sie einen Betrag ein.");
    if (vonBank < 0 || aufBank < 0)
        return QStringLiteral("Bite wählen Sie beide Bestandskonten für die Umbuchung aus.");
    if (vonBank == aufBank)
        return QStringLiteral("Bitte wählen Sie unterschiedliche Konten aus. Umbuchung nicht möglich.");
    return {};
}

KAuszug kauszugFelder(Database& db, int aufBank, bool mitKAuszug)
{
    KAuszug k;
    if (aufBank < 0)
        return k;
    Query q(db, QStringLiteral("select Art, KAuszugNr, KAuszugBlatt from banken where NR=:IBNR"));
    q.bind(QStringLiteral("IBNR"), aufBank);
    q.exec();
    if (!q.next())
        return k;
    k.sichtbar = mitKAuszug && q.value(0).toInt() == 0 && !q.isNull(0);
    if (mitKAuszug) {
        k.nr = q.value(1).toInt();
        k.blatt = q.value(2).toInt();
    }
    return k;
}

QStringList texte(const QStringList& standard)
{
    QStringList t = standard;
    for (const QString& s : {QStringLiteral("Auszahlung"), QStringLiteral("Umbuchung")})
        if (!t.contains(s))
            t << s;
    t << QString();
    return t;
}

void zeileAnlegen(Dataset& buchung, int haus, const QDate& datum, int belegNr)
{
    buchung.close();
    buchung.setParam(QStringLiteral("BNR"), -1);
    buchung.open();
    buchung.append();
    buchung.setValue(QStringLiteral("DATUM"), datum);
    buchung.setValue(QStringLiteral("BELEGNR"), belegNr > 0 ? QVariant(belegNr) : QVariant());
    buchung.setValue(QStringLiteral("ONRSOLL"), haus);
    buchung.setValue(QStringLiteral("ONRHABEN"), haus);
    buchung.setValue(QStringLiteral("MWST"), 0.0);
}

int zeileBuchen(Dataset& buchung, const Bankumbuchung& u)
{
    buchung.setValue(QStringLiteral("KSOLL"), u.AufKonto);
    buchung.setValue(QStringLiteral("BANKNRSOLL"), u.AufBank);
    buchung.setValue(QStringLiteral("KHABEN"), u.VonKonto);
    buchung.setValue(QStringLiteral("BANKNRHABEN"), u.VonBank);
    const QString text = u.Text.trimmed().left(70);
    buchung.setValue(QStringLiteral("TEXT"), text.isEmpty() ? QStringLiteral("Umbuchung") : text);
    if (u.MitKAuszug) {
        buchung.setValue(QStringLiteral("KAUSZUGNR"), u.KAuszugNr);
        buchung.setValue(QStringLiteral("KAUSZUGBLATT"), u.KAuszugBlatt);
    }
    buchung.setValue(QStringLiteral("WDATUM"), buchung.value(QStringLiteral("DATUM")));
    buchung.setValue(QStringLiteral("NICHTUMLEGEN"), QStringLiteral("N"));
    buchung.setValue(QStringLiteral("GN"), 0);
    const int bnr = int(buchung.database().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
    buchung.setValue(QStringLiteral("BNR"), bnr);
    buchung.post();
    return bnr;
}

}
