#include "receivables/Ueberweisungsliste.h"

#include <QSet>

namespace domv::Ueberweisungsliste {

namespace {
QString t(const Query& q, int i) { return q.value(i).toString().trimmed(); }
}

QString formulareEinlegenText()
{
    return QStringLiteral("Bitte legen Sie die ") + kFormulareName + QStringLiteral(" in Ihren Drucker ein.") + u'\r'
        + QStringLiteral("Der Ausdruck wird gestartet.");
}

QString loeschenFrage(const QString& empf)
{
    return QStringLiteral("Überweisung") + u' ' + u'"' + empf + u'"' + u' ' + QStringLiteral("wirklich löschen?");
}

QString anzahlText(int anzahl) { return QStringLiteral("Anzahl Überweisungen: ") + QString::number(anzahl); }

QString listenTitel(const QString& datumText) { return QStringLiteral("Liste der Überweisungen erstellt am ") + datumText; }

QString titel(int modus, bool sepa, const QString& sepaNachricht)
{
    switch (modus) {
    case 0: return QStringLiteral("Überweisungen auf DIN A4 Formular");
    case 2: return QStringLiteral("Überweisungen in QIF-Format für Online Banking exportieren");
    default:
        if (!sepa)
            return QStringLiteral("Überweisungen (DTAUS)");
        return sepaNachricht.isEmpty() ? QStringLiteral("Überweisungen (SEPA)") : QStringLiteral("Überweisungen (SEPA %1)").arg(sepaNachricht);
    }
}

QString druckKnopf(int modus, bool sepa)
{
    switch (modus) {
    case 0: return QStringLiteral("&Drucke Überweisungen");
    case 2: return QStringLiteral("&Export Überweisungen");
    default: return sepa ? QStringLiteral("SEPA Datei erstellen") : QStringLiteral("DTAUS Datei erstellen");
    }
}

bool sepaSpalten(int modus, bool sepa) { return sepa && modus != 0; }

QList<Bankleitzahl> BankleitzahlenLaden(Database& db)
{
    QList<Bankleitzahl> out;
    QSet<QString> gesehen;
    Query q(db, QStringLiteral("select NR, BLZ, Bezeichnung from banken where Art = 0 order by BLZ"));
    q.exec();
    while (q.next()) {
        const QString blz = t(q, 1);
        if (gesehen.contains(blz))
            continue;
        gesehen.insert(blz);
        out.append({t(q, 2) + QStringLiteral(" (BLZ ") + blz + u')', blz});
    }
    return out;
}

QString bankleitzahlAusText(const QString& text)
{
    const int a = text.indexOf(QStringLiteral("(BLZ "));
    if (a < 0)
        return {};
    const int von = a + 5;
    const int bis = text.indexOf(u')', von);
    return (bis < 0 ? text.mid(von) : text.mid(von, bis - von)).trimmed();
}

Zahlerkonten AuftraggeberListeLaden(Database& db, const QString& blz)
{
    Zahlerkonten out;
    Query q(db, QStringLiteral("select NR, KURZBEZ, KONTO, BLZ, BEZEICHNUNG, INHABER from banken where BLZ=:SBLZ order by NR"));
    q.bind(QStringLiteral("SBLZ"), blz);
    q.exec();
    while (q.next()) {
        out.nummern << q.value(0).toInt();
        out.texte << t(q, 1) + QStringLiteral(", Konto ") + t(q, 2) + QStringLiteral(", BLZ ") + t(q, 3) + QStringLiteral(", ")
                + t(q, 4) + QStringLiteral(", ") + t(q, 5);
    }
    return out;
}

Zahler zahler(Database& db, int bankNr)
{
    Zahler z;
    Query q(db, QStringLiteral("select Inhaber,Bezeichnung,BLZ,Konto,PLZOrt,Str,NR from banken where NR=:INR"));
    q.bind(QStringLiteral("INR"), bankNr);
    q.exec();
    if (q.next())
        z = {t(q, 0), t(q, 1), t(q, 2), t(q, 3), t(q, 4), t(q, 5)};
    return z;
}

QString auswahlSql(const Filter& f)
{
    QString sql = QStringLiteral("select * from auftrag\nwhere AART=1");
    if (f.alleBanken) {
        sql += QStringLiteral("\nand BankNr < 10000");
    } else if (f.modus == 3) {
        QStringList platz;
        for (int i = 0; i < f.bankNummern.size(); ++i)
            platz << QStringLiteral(":B%1").arg(i);
        // No bank of the code: nothing to list.
        sql += platz.isEmpty() ? QStringLiteral("\nand 1=0") : QStringLiteral("\nand BankNR IN(") + platz.join(QStringLiteral(", ")) + u')';
    } else {
        sql += QStringLiteral("\nand BankNr = :BANKNR");
    }
    if (!f.nurAuftraege.isEmpty()) {
        QStringList platz;
        for (int i = 0; i < f.nurAuftraege.size(); ++i)
            platz << QStringLiteral(":A%1").arg(i);
        sql += QStringLiteral("\nand ANR IN(") + platz.join(QStringLiteral(", ")) + u')';
    } else if (f.nurGewaehlte) {
        sql += QStringLiteral("\nand DRUCKEN = 'J'");
    }
    sql += QStringLiteral("\norder by BankNR, Datum, Empf");
    return sql;
}

SqlParams auswahlParameter(const Filter& f)
{
    SqlParams p;
    for (int i = 0; i < f.nurAuftraege.size(); ++i)
        p.insert(QStringLiteral("A%1").arg(i), f.nurAuftraege[i]);
    if (f.alleBanken)
        return p;
    if (f.modus == 3) {
        for (int i = 0; i < f.bankNummern.size(); ++i)
            p.insert(QStringLiteral("B%1").arg(i), f.bankNummern[i]);
    } else {
        p.insert(QStringLiteral("BANKNR"), f.bankNr);
    }
    return p;
}

void Abschliessen(Database& db, const QList<int>& anr, bool loeschen)
{
    Query q(db, loeschen ? QStringLiteral("delete from auftrag where ANR=:ANR")
                         : QStringLiteral("update auftrag set DRUCKEN='N' where ANR=:ANR and DRUCKEN='J'"));
    for (int nr : QSet<int>(anr.begin(), anr.end())) {
        q.bind(QStringLiteral("ANR"), nr);
        q.exec();
    }
}

}
