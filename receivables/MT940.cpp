#include "receivables/MT940.h"
#include "core/BankIdent.h"
#include "core/Money.h"
#include "core/db/Win1252.h"

#include <QFile>
#include <QFileInfo>

namespace domv::MT940 {

namespace {

QChar zeichen(const QString& s, int pos) // pos counts from 1; a blank beyond the end
{
    return pos >= 1 && pos <= s.size() ? s[pos - 1] : QChar();
}

bool ziffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool nurZiffern(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!ziffer(c))
            return false;
    return true;
}

// A number with a decimal comma; nothing when the text is none.
std::optional<double> zahl(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    text.replace(u',', u'.');
    if (text.endsWith(u'.'))
        text += u'0';
    if (text.startsWith(u'.'))
        text.prepend(u'0');
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// "dd.mm.yy" with two-digit parts.
QDate datumLesen(const QString& t, const QDate& heute)
{
    if (t.size() != 8 || t[2] != u'.' || t[5] != u'.')
        return {};
    const QStringView s(t);
    if (!nurZiffern(s.mid(0, 2)) || !nurZiffern(s.mid(3, 2)) || !nurZiffern(s.mid(6, 2)))
        return {};
    return QDate(jahrAusZweiStellen(s.mid(6, 2).toInt(), heute), s.mid(3, 2).toInt(), s.mid(0, 2).toInt());
}

QString zweiStellen(int n)
{
    return QStringLiteral("%1").arg(((n % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

}

QStringList zeilen(const QByteArray& bytes)
{
    QStringList out;
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = d[i];
        if (c != '\r' && c != '\n')
            continue;
        out << win1252::decode(d + start, i - start);
        if (c == '\r' && i + 1 < n && d[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        out << win1252::decode(d + start, n - start);
    return out;
}

bool dateiLesen(const QString& datei, QStringList& out)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = zeilen(f.readAll());
    return f.error() == QFileDevice::NoError;
}

Pruefung DateiPruefen(const QString& datei)
{
    QStringList z;
    if (!dateiLesen(datei, z))
        return Pruefung::NichtLesbar;
    if (z.isEmpty())
        return Pruefung::Leer;
    for (const QString& zeile : z)
        if (zeile.compare(QLatin1String(":20:STARTUMS"), Qt::CaseInsensitive) == 0
            || zeile.compare(QLatin1String(":20:STARTUMS "), Qt::CaseInsensitive) == 0)
            return Pruefung::Angeboten;
    return Pruefung::NichtAngeboten;
}

QString leerText(const QString& datei)
{
    return QStringLiteral("Die Datei ") + QFileInfo(datei).absoluteFilePath()
        + QStringLiteral(" ist leer und enthält keine gültigen Daten.");
}

QString NurZiffern(const QString& text, int land)
{
    QString d;
    for (QChar c : text)
        if (ziffer(c))
            d += c;
    if (land == 1) {
        qsizetype i = 0;
        while (i < d.size() - 1 && d[i] == u'0')
            ++i;
        d.remove(0, i);
    }
    return d;
}

Konto KontoZeileLesen(const QString& zeile, int land)
{
    Konto k;
    const QString feld = zeile.mid(4);
    const qsizetype slash = feld.indexOf(u'/');
    if (slash < 0)
        return k;
    k.gelesen = true;
    k.blz = feld.left(slash);
    QString konto = feld.mid(slash + 1);
    konto.remove(QStringLiteral("EUR"));
    if (k.blz == QLatin1String("44070024"))
        konto = konto.left(9);
    else if (land == 3)
        konto = konto.left(15);
    else
        konto = konto.left(10);
    qsizetype i = 0;
    while (i < konto.size() && konto[i] == u'0')
        ++i;
    k.konto = konto.mid(i).trimmed();
    return k;
}

QString kontoText(const Konto& k)
{
    if (k.blz.isEmpty())
        return QStringLiteral("Konto ") + k.konto;
    QString blz = k.blz;
    if (blz.size() > 6)
        blz.insert(6, u' ');
    if (blz.size() > 3)
        blz.insert(3, u' ');
    return QStringLiteral("BLZ ") + blz + QStringLiteral(", Konto ") + k.konto;
}

int jahrAusZweiStellen(int jj, const QDate& heute)
{
    const int beginn = heute.year() - 50;
    int jahr = beginn / 100 * 100 + jj;
    if (jahr < beginn)
        jahr += 100;
    return jahr;
}

Saldo SaldoZeileLesen(const QString& zeile, const QDate& heute)
{
    Saldo s;
    const QString d = zeile.mid(6, 6);
    if (nurZiffern(d) && d.size() == 6)
        s.datum = QDate(jahrAusZweiStellen(d.left(2).toInt(), heute), d.mid(2, 2).toInt(), d.mid(4, 2).toInt());
    if (!s.datum.isValid())
        s.datum = heute;
    s.betrag = Money::Round2(zahl(zeile.mid(15)).value_or(0.0));
    if (zeichen(zeile, 6) != u'C')
        s.betrag = -s.betrag;
    return s;
}

std::optional<Umsatz> UmsatzLesen(const QString& zeile, const QDate& heute)
{
    QString s = zeile;
    // Value date of month and day only: this year in front, and the same month
    // and day as the entry date.
    if (!ziffer(zeichen(s, 9)))
        s.insert(4, zweiStellen(heute.year()) + s.mid(4, 4));
    // No entry date: that of the value date.
    if (!ziffer(zeichen(s, 11)))
        s.insert(10, s.mid(6, 4));

    QString datum = s.mid(12, 2) + u'.' + s.mid(10, 2) + u'.' + s.mid(4, 2);
    if (s.mid(12, 2) + u'.' + s.mid(10, 2) == QLatin1String("30.02")
        || s.mid(8, 2) + u'.' + s.mid(6, 2) == QLatin1String("30.02"))
        datum = QStringLiteral("28.02.") + s.mid(4, 2);
    // An entry booked in the other year than its value date.
    const QString buchMonat = s.mid(10, 2), wertMonat = s.mid(6, 2);
    if (nurZiffern(buchMonat) && nurZiffern(wertMonat) && nurZiffern(s.mid(4, 2))) {
        const int bm = buchMonat.toInt(), wm = wertMonat.toInt(), jj = s.mid(4, 2).toInt();
        if (bm == 12 && wm >= 1 && wm <= 10)
            datum = s.mid(12, 2) + u'.' + buchMonat + u'.' + zweiStellen(jj - 1);
        else if (wm == 12 && bm >= 1 && bm <= 3)
            datum = s.mid(12, 2) + u'.' + buchMonat + u'.' + zweiStellen(jj + 1);
    }
    Umsatz u;
    u.datum = datumLesen(datum, heute);
    if (!u.datum.isValid())
        return std::nullopt;

    // A reversal (R) carries its direction one place later; a funds code may
    // stand between the mark and the amount.
    int richtung = 15, betragAb = 16;
    if (zeichen(s, 15) == u'R') {
        richtung = 16;
        betragAb = 17;
    }
    const QChar mark = zeichen(s, richtung);
    if (mark == u'D')
        u.sh = QStringLiteral("S");
    else if (mark == u'C')
        u.sh = QStringLiteral("H");
    else
        return std::nullopt;
    if (!ziffer(zeichen(s, betragAb)))
        betragAb += ziffer(zeichen(s, betragAb + 1)) ? 1 : 2;
    QString betrag;
    for (int i = betragAb; i <= s.size(); ++i) {
        const QChar c = zeichen(s, i);
        if (!ziffer(c) && c != u',')
            break;
        betrag += c;
    }
    u.betrag = Money::Round2(zahl(betrag).value_or(0.0));
    return u;
}

QString SubfeldLesen(const QString& tag, const QString& text)
{
    const qsizetype p = text.indexOf(tag);
    if (p < 0)
        return {};
    const qsizetype ab = p + tag.size();
    const qsizetype ende = text.indexOf(u'?', ab);
    return text.mid(ab, ende < 0 ? -1 : ende - ab);
}

QString detailsFeld(const QStringList& zeilen, int i)
{
    QString feld = zeilen.value(i);
    for (int j = i + 1; j < zeilen.size() && !zeilen[j].startsWith(u':'); ++j)
        feld += zeilen[j];
    return feld;
}

Details DetailsLesen(const QString& feldIn, const QString& verwKonto, int land, int& letzterCode)
{
    Details d;
    QString feld = feldIn;
    const QString code = feld.mid(4, 3);
    const bool codeGelesen = code.size() == 3 && nurZiffern(code);
    d.gvc = codeGelesen ? code.toInt() : letzterCode;
    letzterCode = d.gvc;
    const QString gvc3 = QStringLiteral("%1").arg(d.gvc, 3, 10, QLatin1Char('0'));

    if (!feld.contains(u'?')) {
        if (codeGelesen)
            feld.remove(0, 7);
        if (d.gvc <= 899)
            return d;
        d.verarbeitet = true;
        d.zweck = feld.trimmed();
        d.umsInfo = gvc3 + QStringLiteral(" Unstrukturiert");
        return d;
    }

    d.strukturiert = true;
    if (codeGelesen)
        feld.remove(0, feld.indexOf(u'?'));
    const QString buchungstext = SubfeldLesen(QStringLiteral("?00"), feld);
    QString teil[5];
    for (int i = 0; i < 5; ++i)
        teil[i] = SubfeldLesen(QStringLiteral("?2%1").arg(i), feld);
    d.kundeBlz = SubfeldLesen(QStringLiteral("?30"), feld);
    d.name = SubfeldLesen(QStringLiteral("?32"), feld);

    const QString konto = SubfeldLesen(QStringLiteral("?31"), feld);
    if (konto.size() < 5)
        d.kundeKonto = NurZiffern(konto, land).left(16);
    else if (!ziffer(konto[0]) && !ziffer(konto[1]) && ziffer(konto[2]) && ziffer(konto[3]))
        d.kundeKonto = BankIdent::IBANFormatieren(konto);
    else
        d.kundeKonto = NurZiffern(konto, land).left(16);

    const QString fuerKonto = QStringLiteral(" fuer Konto ") + verwKonto;
    const bool restLeer = teil[1].isEmpty() && teil[2].isEmpty() && teil[3].isEmpty() && teil[4].isEmpty();
    if (teil[0].isEmpty() && restLeer) {
        teil[0] = buchungstext + fuerKonto;
    } else if (restLeer) {
        // Only a to z become capitals: "Kontoführung" stays as it is.
        QString gross = teil[0];
        for (QChar& c : gross)
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - 32);
        if (gross == QStringLiteral("KONTOFÜHRUNG") || gross == QLatin1String("KONTOFUEHRUNG"))
            teil[0] += fuerKonto;
    }
    QStringList zweck;
    for (const QString& t : teil)
        zweck << t.trimmed();
    d.zweck = zweck.join(u' ').trimmed();
    d.umsInfo = gvc3 + u' ' + buchungstext.trimmed();
    d.verarbeitet = true;
    return d;
}

QString DublettenSchluessel(double betrag, const QDate& datum, const QString& sh, const QString& verwBlz,
                            const QString& verwKonto, const QString& name, const QString& zweck,
                            const QString& kundeBlz, const QString& kundeKonto)
{
    QString b = QString::number(betrag, 'f', 2);
    while (b.endsWith(u'0'))
        b.chop(1);
    if (b.endsWith(u'.'))
        b.chop(1);
    if (b == QLatin1String("-0"))
        b = QStringLiteral("0");
    return (b + datum.toString(QStringLiteral("dd.MM.yy")) + sh.trimmed() + verwBlz.trimmed() + verwKonto.trimmed()
            + name.trimmed() + zweck.trimmed() + kundeBlz.trimmed() + kundeKonto.trimmed())
        .toLower();
}

}
