#include "specialproperty/SEVRegeln.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"

#include <cmath>

namespace domv::SEVRegeln {

QDate offenerBeginn()
{
    return QDate(1753, 1, 1);
}

QDate offenesEnde()
{
    return QDate(5000, 12, 31);
}

bool istAusgabe(int knr)
{
    return knr >= Verwalterverguetung && knr <= SonstigeAusgaben;
}

bool istArt(int knr)
{
    return istAusgabe(knr) || (knr >= Mietgutschrift && knr <= SonstigeEinnahmen);
}

QString artName(int knr)
{
    if (!istArt(knr) || !Vars)
        return {};
    return istAusgabe(knr) ? Vars->SEVAusgabeArten.value(knr - 50) : Vars->SEVEinnahmeArten.value(knr - 60);
}

bool perUeberweisung(int knr, double betrag)
{
    return (knr < Mietgutschrift && betrag >= 0) || (knr >= Mietgutschrift && betrag < 0);
}

QChar vorzeichen(int knr, double betrag)
{
    return perUeberweisung(knr, betrag) ? u'-' : u'+';
}

int vertragsKonto(int enr)
{
    return 300000 + enr * 100;
}

int eigentuemerKonto(int enr)
{
    return 200000 + enr * 100;
}

int einheitDesVertrags(int sevknr)
{
    return (sevknr - 300000) / 100;
}

std::vector<SqlParams> unterkonten(int onr)
{
    std::vector<SqlParams> konten;
    for (int knr : {50, 51, 52, 53, 54, 60, 61, 62, 63, 64}) {
        const bool ausgabe = istAusgabe(knr);
        SqlParams k{{QStringLiteral("ONR"), onr},
                    {QStringLiteral("KNR"), knr},
                    {QStringLiteral("KBEZ"), artName(knr)},
                    {QStringLiteral("KNRSTR"), QString::number(knr)},
                    {QStringLiteral("KKLASSE"), ausgabe ? 1 : 19},
                    {QStringLiteral("EA"), ausgabe ? 1 : 2},
                    {QStringLiteral("KVERTEILUNG"), QStringLiteral("N")},
                    {QStringLiteral("KKSTNR"), 3},
                    {QStringLiteral("KBEW"), QStringLiteral("N")},
                    {QStringLiteral("MAWAGNIS"), QStringLiteral("N")},
                    {QStringLiteral("SEV"), 1}};
        for (const char* null : {"KBRUTTO", "OPBETRAG", "KUST", "KWBRUTTO", "KWBRUTTOALT", "KBRUTTOWJ", "KWERTBRUTTO", "RFREI1"})
            k.insert(QLatin1String(null), 0);
        konten.push_back(k);
    }
    return konten;
}

QString datumText(const QVariant& datum)
{
    if (datum.isNull())
        return {};
    const QDate d = datum.toDate();
    if (!d.isValid() || d == offenerBeginn() || d == offenesEnde())
        return {};
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString jahrMonatText(const QVariant& jahrMonat)
{
    if (jahrMonat.isNull() || jahrMonat.toInt() == 0)
        return {};
    const QString s = QString::number(jahrMonat.toInt());
    return QStringLiteral("Monat: ") + s.mid(4, 2) + u'.' + s.left(4);
}

QString statusText(const QVariant& status)
{
    if (status.isNull())
        return {};
    return status.toInt() == Offen ? QStringLiteral("Neu") : QStringLiteral("Erstellt");
}

QString betragText(const QVariant& betrag)
{
    if (betrag.isNull())
        return {};
    const QString symbol = Vars ? Vars->Geldsymbol : QString();
    return formatFloat(QStringLiteral("#,##0.00 ") + symbol, std::fabs(betrag.toDouble()));
}

QString kontoText(const QVariant& knr)
{
    if (knr.isNull())
        return {};
    const QString name = artName(knr.toInt());
    return name.isEmpty() ? QString() : QString::number(knr.toInt()) + u' ' + name;
}

QString vorzeichenText(const QVariant& knr, const QVariant& betrag)
{
    if (knr.isNull() || betrag.isNull())
        return {};
    return QString(vorzeichen(knr.toInt(), betrag.toDouble()));
}

QString eigentuemerText(const QVariant& eigknr, const QString& name, const QString& vorname, const QString& einheit)
{
    if (eigknr.isNull())
        return {};
    return TVars::KNRToStr(eigknr.toInt()) + u' ' + name.trimmed() + u' ' + vorname.trimmed() + QStringLiteral(", ")
        + einheit.trimmed();
}

}
