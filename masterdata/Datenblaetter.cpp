#include "masterdata/Datenblaetter.h"
#include "core/DisplayFormat.h"
#include "core/db/Database.h"
#include "core/report/Report.h"

#include <QLocale>

namespace domv::Datenblaetter {

QHash<QString, QString> einheitLabels(const Einheitsblatt& b)
{
    QHash<QString, QString> t;
    const Person& p = b.person;
    t.insert(QStringLiteral("Titel2"), QStringLiteral("Einheit ") + QString::number(b.enr) + u' ' + b.ebez + QStringLiteral(" im Haus ") + b.hausText);
    QString name = p.name + u' ' + p.vorname + u' ';
    if (!p.name2.trimmed().isEmpty())
        name += QStringLiteral(" und ") + p.name2 + u' ' + p.vorname2 + u' ';
    name += u' ' + p.zusatz;
    t.insert(QStringLiteral("Name"), name);
    t.insert(QStringLiteral("Adresse"), p.strasse + QStringLiteral(", ") + p.plzOrt + u' ');
    QString tel1;
    if (!p.tel.isEmpty())
        tel1 += QStringLiteral("Tel.(p) ") + p.tel;
    if (!p.tel2.isEmpty())
        tel1 += QStringLiteral("  Tel.(d) ") + p.tel2;
    if (!p.fax.isEmpty())
        tel1 += QStringLiteral("  Fax ") + p.fax;
    t.insert(QStringLiteral("Tel1"), tel1);
    QString tel2;
    if (!p.handy.isEmpty())
        tel2 += QStringLiteral("Mobiltel. ") + p.handy + u' ';
    if (!p.email.isEmpty())
        tel2 += QStringLiteral("E-Mail ") + p.email;
    t.insert(QStringLiteral("Tel2"), tel2);
    QString bank = p.bank + QStringLiteral(", Konto ") + p.konto + QStringLiteral(", BLZ ") + p.blz;
    if (!p.kontoInhaber.isEmpty())
        bank += QStringLiteral(", Inh. ") + p.kontoInhaber;
    t.insert(QStringLiteral("Bank"), bank);
    t.insert(QStringLiteral("ZMonat"), b.zMonat);
    for (int i = 0; i < 8; ++i)
        t.insert(QStringLiteral("Z%1").arg(i + 1), b.zahlungen.value(i));
    for (int i = 0; i < 24; ++i) {
        QString zeile;
        if (i < b.anteile.size()) {
            const Anteil& a = b.anteile[i];
            zeile = QString::number(a.nr) + u' ' + a.name.leftJustified(15, u' ') + a.anteil + a.gesamt + u' ' + a.einheit.leftJustified(5, u' ') + u' '
                    + a.art.leftJustified(5, u' ');
        }
        t.insert(QStringLiteral("A%1").arg(i + 1), zeile);
    }
    for (int i = 0; i < 8; ++i)
        t.insert(QStringLiteral("P%1").arg(i + 1), b.personen.value(i));
    for (int i = 0; i < 12; ++i)
        t.insert(QStringLiteral("F%1").arg(i + 1), b.freifelder.value(i));
    t.insert(QStringLiteral("LAST"), b.lastschrift ? QStringLiteral("Lastschrifteinzugsermächtigung erteilt") : QStringLiteral(" "));
    t.insert(QStringLiteral("GEWERBE"), b.gewerbe.isEmpty() ? QStringLiteral(" ") : b.gewerbe);
    return t;
}

QHash<QString, QString> hausLabels(const QString& hausText, const QStringList& freifelder)
{
    QHash<QString, QString> t;
    t.insert(QStringLiteral("HAUS"), hausText);
    for (int i = 0; i < 12; ++i)
        t.insert(QStringLiteral("Frei%1").arg(i + 1), freifelder.value(i));
    return t;
}

QStringList personenZeilen(Database& db, int onr, int knr, bool eigentuemerSeite)
{
    static const char* const bewohner[4] = {"", "Schl. 2: ", "Schl. 48: ", "Schl. 49: "};
    static const char* const eigentuemer[4] = {"", "Schl. 51: ", "Schl. 98: ", "Schl. 99: "};
    QStringList zeilen;
    Query q(db, QStringLiteral("select PTNR, ANZ, AB from PERSONEN where ONR = :ONR and KNR = :KNR order by PTNR, AB desc"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    while (q.next() && zeilen.size() < 8) {
        const int pos = q.value(0).toInt();
        const char* praefix = pos >= 1 && pos <= 3 ? (eigentuemerSeite ? eigentuemer : bewohner)[pos] : "";
        zeilen << QString::fromLatin1(praefix) + formatFloat(QStringLiteral("#,#0.0"), q.value(1).toDouble()) + QStringLiteral(" ab ")
                      + q.value(2).toDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
    return zeilen;
}

void labelsSetzen(report::Report& r, const QHash<QString, QString>& texte)
{
    for (report::ReportBand& band : r.layout().bands)
        for (report::ReportElement& e : band.elements)
            if (e.type == report::ElementType::Label) {
                const auto it = texte.constFind(e.name);
                if (it != texte.constEnd())
                    e.text = it.value();
            }
}

}
