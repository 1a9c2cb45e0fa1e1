#include "heatingcosts/ArgeSatz.h"

#include "core/Money.h"

#include <cmath>

namespace domv {

namespace {

QString links0(const QString& ziffern, int breite)
{
    return ziffern.size() >= breite ? ziffern : QString(breite - ziffern.size(), u'0') + ziffern;
}

// The rounded magnitude as integer digits of the implied decimals.
QString ziffern(double wert, int nachkommastellen)
{
    const double gerundet = Money::RoundTo(nachkommastellen, std::fabs(wert));
    const auto einheiten = std::llround(gerundet * std::pow(10.0, nachkommastellen));
    return QString::number(einheiten);
}

}

ArgeSatz ArgeSatz::ausgabe21(QChar art, const QString& unterSatz, bool beginntMitArt)
{
    ArgeSatz s(kLaenge21, unterSatz);
    if (beginntMitArt)
        s.setze(1, QString(art));
    return s;
}

ArgeSatz ArgeSatz::ausgabe302(QChar art, int laenge, const QString& kundenNr, const QString& ordnungsbegriff)
{
    ArgeSatz s(laenge, QString(art));
    s.setze(1, QString(art) + QStringLiteral("03.02"));
    s.setze(7, ArgeSatz::kundenNr(kundenNr, true));
    s.setze(17, QStringLiteral("  "));
    s.setze(19, text(ordnungsbegriff, 13));
    return s;
}

void ArgeSatz::setze(int position, const QString& feld)
{
    const int von = position - 1;
    if (m_inhalt.size() < von)
        m_inhalt += QString(von - m_inhalt.size(), u' ');
    m_inhalt.replace(von, std::min<qsizetype>(feld.size(), m_inhalt.size() - von), feld);
}

bool ArgeSatz::passt() const
{
    return m_inhalt.size() <= m_laenge - m_ende.size();
}

QString ArgeSatz::zeile() const
{
    if (!passt())
        return {};
    return m_inhalt + QString(m_laenge - m_ende.size() - m_inhalt.size(), u' ') + m_ende;
}

QString ArgeSatz::zahl(double wert, int nachkommastellen, int breite)
{
    return links0(ziffern(wert, nachkommastellen), breite);
}

QString ArgeSatz::betragMitVorzeichen(double wert, int breite)
{
    const QString z = ziffern(wert, 2);
    // A value that rounds to zero carries no sign.
    if (wert < 0 && z != QStringLiteral("0"))
        return u'-' + links0(z, breite - 1);
    return links0(z, breite);
}

QString ArgeSatz::vorzeichen21(double wert)
{
    return wert < 0 && ziffern(wert, 2) != QStringLiteral("0") ? QStringLiteral("A") : QStringLiteral(" ");
}

QString ArgeSatz::datum(const QDate& d)
{
    if (!d.isValid())
        return QString(6, u' ');
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.year() % 100, 2, 10, QChar(u'0'));
}

QString ArgeSatz::zeitraum(const QDate& von, const QDate& bis)
{
    return datum(von) + datum(bis);
}

QString ArgeSatz::text(const QString& s, int breite, bool kuerzen)
{
    if (s.size() >= breite)
        return kuerzen ? s.left(breite) : s;
    return s + QString(breite - s.size(), u' ');
}

QString ArgeSatz::kundenNr(const QString& nr, bool neuStd)
{
    return links0(nr.trimmed(), neuStd ? 10 : 7);
}

QString ArgeSatz::liegenschaft(const QString& liegenschaftsNr, bool neuStd)
{
    const QString nr = text(liegenschaftsNr, 9);
    return neuStd ? nr + QStringLiteral("0000") : nr;
}

}
