#include "receivables/MT940.h"
#include "core/BankIdent.h"
#include "core/Money.h"
#include "core/db/Win1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bitset>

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

bool buchstabe(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Only blanks count as blanks: a control character in an amount is damage.
QString ohneRandLeerzeichen(const QString& s)
{
    qsizetype a = 0, e = s.size();
    while (a < e && s[a] == u' ')
        ++a;
    while (e > a && s[e - 1] == u' ')
        --e;
    return s.mid(a, e - a);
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

Pruefung ZeilenPruefen(const QStringList& z)
{
    if (z.isEmpty())
        return Pruefung::Leer;
    // 0: a ":20:" line is wanted, 1: then ":25:", 2: then an opening balance.
    int stufe = 0;
    for (QString zeile : z) {
        if (zeile.compare(QLatin1String(":20:STARTUMS"), Qt::CaseInsensitive) == 0
            || zeile.compare(QLatin1String(":20:STARTUMS "), Qt::CaseInsensitive) == 0)
            return Pruefung::Angeboten;
        // SWIFT block headers ("{1:...}{2:...}{4:") may stand in front of the first field.
        if (zeile.startsWith(u'{')) {
            const qsizetype text = zeile.lastIndexOf(QLatin1String("{4:"));
            if (text >= 0)
                zeile.remove(0, text + 3);
        }
        const QString tag = feldTag(zeile);
        if (tag == QLatin1String("20"))
            stufe = std::max(stufe, 1);
        else if (tag == QLatin1String("25") && stufe >= 1)
            stufe = 2;
        else if ((tag == QLatin1String("60F") || tag == QLatin1String("60M")) && stufe == 2)
            return Pruefung::Angeboten;
    }
    return Pruefung::NichtAngeboten;
}

QString feldTag(const QString& zeile)
{
    // ":NN:" or ":NNA:"
    if (zeile.size() < 4 || zeile[0] != u':' || !ziffer(zeile[1]) || !ziffer(zeile[2]))
        return {};
    if (zeile[3] == u':')
        return zeile.mid(1, 2);
    if (zeile.size() >= 5 && zeile[3] >= u'A' && zeile[3] <= u'Z' && zeile[4] == u':')
        return zeile.mid(1, 3);
    return {};
}

namespace {
bool feldEnde(const QString& zeile)
{
    return !feldTag(zeile).isEmpty() || zeile == QLatin1String("-") || zeile.startsWith(QLatin1String("-}"))
        || zeile.startsWith(u'{');
}
}

QString feld(const QStringList& zeilen, int i)
{
    QString f = zeilen.value(i);
    for (int j = i + 1; j < zeilen.size() && !feldEnde(zeilen[j]); ++j)
        f += zeilen[j];
    return f;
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

namespace {
// An IBAN in a ":25:" part, perhaps followed by a currency: its text without
// blanks in upper case; empty when the part holds none.
QString ibanIn(QString teil)
{
    teil = teil.trimmed().remove(u' ').toUpper();
    for (const char* waehrung : {"EUR", "CHF", "USD", "GBP"})
        if (teil.size() > 3 && teil.endsWith(QLatin1String(waehrung)))
            teil.chop(3);
    // The form of an IBAN is enough: a wrong check digit is the bank's text all
    // the same, and it is compared as written.
    if (teil.size() < 15 || teil.size() > 34 || !buchstabe(teil[0]) || !buchstabe(teil[1]) || !ziffer(teil[2])
        || !ziffer(teil[3]))
        return {};
    for (QChar c : teil)
        if (!ziffer(c) && !(c >= u'A' && c <= u'Z'))
            return {};
    return teil;
}
}

Konto KontoZeileLesen(const QString& zeile, int land)
{
    Konto k;
    const QString feld = zeile.mid(4);
    for (const QString& teil : feld.split(u'/')) {
        k.iban = ibanIn(teil);
        if (k.iban.isEmpty())
            continue;
        k.gelesen = true;
        if (k.iban.startsWith(QLatin1String("DE")) && k.iban.size() == 22) {
            k.blz = k.iban.mid(4, 8);
            k.konto = NurZiffern(k.iban.mid(12), 1);
        } else {
            k.konto = k.iban.mid(4);
        }
        return k;
    }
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
    if (!k.iban.isEmpty())
        return QStringLiteral("IBAN ") + BankIdent::IBANFormatieren(k.iban);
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

std::optional<double> BetragLesen(const QString& text)
{
    const QString t = ohneRandLeerzeichen(text);
    int ziffern = 0, kommas = 0, nachkomma = 0;
    for (QChar c : t) {
        if (ziffer(c)) {
            ++ziffern;
            if (kommas > 0)
                ++nachkomma;
        } else if (c == u',') {
            ++kommas;
        } else {
            return std::nullopt;
        }
    }
    if (ziffern == 0 || ziffern > 15 || kommas > 1 || nachkomma > 2 || !ziffer(t[0]))
        return std::nullopt;
    QString punkt = t;
    punkt.replace(u',', u'.');
    if (punkt.endsWith(u'.'))
        punkt.chop(1);
    return Money::Round2(punkt.toDouble());
}

Saldo SaldoZeileLesen(const QString& zeile, const QDate& heute)
{
    Saldo s;
    const QString d = zeile.mid(6, 6);
    if (nurZiffern(d) && d.size() == 6)
        s.datum = QDate(jahrAusZweiStellen(d.left(2).toInt(), heute), d.mid(2, 2).toInt(), d.mid(4, 2).toInt());
    if (!s.datum.isValid())
        s.datum = heute;
    // Some banks leave the currency out.
    const bool mitWaehrung = buchstabe(zeichen(zeile, 13)) || buchstabe(zeichen(zeile, 14)) || buchstabe(zeichen(zeile, 15));
    const std::optional<double> betrag = BetragLesen(zeile.mid(mitWaehrung ? 15 : 12));
    s.betragGelesen = betrag.has_value();
    s.betrag = betrag.value_or(0.0);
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

    // The entry date's day and month with the value date's year, read from the
    // line in place: a file has thousands of turnovers.
    const QStringView v(s);
    QStringView tag = v.mid(12, 2), monat = v.mid(10, 2);
    const QStringView jahrText = v.mid(4, 2), wertMonat = v.mid(6, 2);
    if ((tag == u"30" && monat == u"02") || (v.mid(8, 2) == u"30" && wertMonat == u"02")) {
        tag = u"28";
        monat = u"02";
    }
    const bool jahrGelesen = nurZiffern(jahrText) && jahrText.size() == 2;
    int jahr = jahrGelesen ? jahrText.toInt() : -1;
    // An entry booked in the other year than its value date.
    const QStringView buchMonat = v.mid(10, 2);
    if (nurZiffern(buchMonat) && nurZiffern(wertMonat) && nurZiffern(jahrText)) {
        const int bm = buchMonat.toInt(), wm = wertMonat.toInt(), jj = jahrText.toInt();
        if ((bm == 12 && wm >= 1 && wm <= 10) || (wm == 12 && bm >= 1 && bm <= 3)) {
            tag = v.mid(12, 2);
            monat = buchMonat;
            jahr = (((jj + (bm == 12 ? -1 : 1)) % 100) + 100) % 100;
        }
    }
    const auto zweiZiffern = [](QStringView t) { return t.size() == 2 && ziffer(t[0]) && ziffer(t[1]); };
    Umsatz u;
    if (zweiZiffern(tag) && zweiZiffern(monat) && jahr >= 0)
        u.datum = QDate(jahrAusZweiStellen(jahr, heute), monat.toInt(), tag.toInt());
    if (!u.datum.isValid())
        return std::nullopt;

    // A reversal (R) carries its direction one place later and turns it: the
    // reversal of a credit (RC) takes the money out again, that of a debit (RD)
    // brings it back. A funds code may stand between the mark and the amount.
    int richtung = 15, betragAb = 16;
    const bool storno = zeichen(s, 15) == u'R';
    if (storno) {
        richtung = 16;
        betragAb = 17;
    }
    const QChar mark = zeichen(s, richtung);
    if (mark == u'D')
        u.sh = storno ? QStringLiteral("H") : QStringLiteral("S");
    else if (mark == u'C')
        u.sh = storno ? QStringLiteral("S") : QStringLiteral("H");
    else
        return std::nullopt;
    if (!ziffer(zeichen(s, betragAb)))
        betragAb += ziffer(zeichen(s, betragAb + 1)) ? 1 : 2;
    // The amount runs up to the transaction type (N, F or S and its code) or the end.
    int ende = betragAb;
    while (ende <= s.size()) {
        const QChar c = zeichen(s, ende);
        if (c == u'N' || c == u'F' || c == u'S')
            break;
        ++ende;
    }
    const std::optional<double> b = BetragLesen(ende > betragAb ? s.mid(betragAb - 1, ende - betragAb) : QString());
    u.betragGelesen = b.has_value();
    u.betrag = b.value_or(0.0);
    return u;
}

QString umsatzFeld(const QStringList& zeilen, int i)
{
    QString f = zeilen.value(i);
    // The line ends at the mark (and a funds code) behind the dates: the amount
    // stands on the next line.
    qsizetype ende = f.size();
    while (ende > 4 && buchstabe(f[ende - 1]))
        --ende;
    const QStringView daten = QStringView(f).mid(4, ende - 4);
    if (ende < f.size() && (daten.size() == 6 || daten.size() == 10) && nurZiffern(daten) && i + 1 < zeilen.size()
        && !feldEnde(zeilen[i + 1]))
        f += zeilen[i + 1];
    return f;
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

QString teileVerbinden(const QStringList& teile)
{
    QString out;
    bool weiter = false; // the part before was filled to its end
    for (const QString& t : teile) {
        if (t.isEmpty())
            continue;
        if (weiter) {
            out += t;
        } else {
            // Blanks at the end of a short part go when the next one is joined.
            while (out.endsWith(u' '))
                out.chop(1);
            qsizetype a = 0;
            while (a < t.size() && t[a] == u' ')
                ++a;
            if (a < t.size())
                out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + t.mid(a);
        }
        weiter = t.size() >= 27;
    }
    return out.trimmed();
}

namespace {
// The subfields of a structured field: "?" and two digits begin one; the text
// of the first occurrence of each tag counts.
// The texts by tag (00 to 99), empty for a tag the field lacks.
std::array<QString, 100> subfelder(const QString& feld)
{
    std::array<QString, 100> out;
    std::bitset<100> gelesen;
    int tag = -1;
    qsizetype von = 0;
    auto ende = [&](qsizetype bis) {
        if (tag >= 0 && !gelesen[tag]) {
            out[tag] = feld.mid(von, bis - von);
            gelesen[tag] = true;
        }
    };
    for (qsizetype i = 0; i < feld.size(); ++i) {
        if (feld[i] == u'?' && i + 2 < feld.size() && ziffer(feld[i + 1]) && ziffer(feld[i + 2])) {
            ende(i);
            tag = QStringView(feld).mid(i + 1, 2).toInt();
            von = i + 3;
            i += 2;
        }
    }
    ende(feld.size());
    return out;
}

bool kontofuehrung(const QString& text)
{
    // Only a to z become capitals: "Kontoführung" stays as it is.
    QString gross = text;
    for (QChar& c : gross)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return gross == QStringLiteral("KONTOFÜHRUNG") || gross == QLatin1String("KONTOFUEHRUNG");
}

// Purpose and name as earlier versions read them: the duplicate key of their rows.
void frueherLesen(const QString& feld, const QString& buchungstext, const QString& fuerKonto, Details& d)
{
    QString teil[5];
    for (int i = 0; i < 5; ++i)
        teil[i] = SubfeldLesen(QStringLiteral("?2%1").arg(i), feld);
    d.frueherName = SubfeldLesen(QStringLiteral("?32"), feld);
    const bool restLeer = teil[1].isEmpty() && teil[2].isEmpty() && teil[3].isEmpty() && teil[4].isEmpty();
    if (teil[0].isEmpty() && restLeer)
        teil[0] = buchungstext + fuerKonto;
    else if (restLeer && kontofuehrung(teil[0]))
        teil[0] += fuerKonto;
    QStringList zweck;
    for (const QString& t : teil)
        zweck << t.trimmed();
    d.frueherZweck = zweck.join(u' ').trimmed();
}
}

QString kundeKontoLesen(const QString& konto, int land)
{
    if (konto.size() < 5)
        return NurZiffern(konto, land).left(16);
    if (!ziffer(konto[0]) && !ziffer(konto[1]) && ziffer(konto[2]) && ziffer(konto[3]))
        return BankIdent::IBANFormatieren(konto);
    return NurZiffern(konto, land).left(16);
}

QString ersterZweckteil(const QString& teil, bool restLeer, const QString& buchungstext, const QString& verwKonto)
{
    if (!restLeer)
        return teil;
    if (teil.trimmed().isEmpty())
        return buchungstext + QStringLiteral(" fuer Konto ") + verwKonto;
    if (kontofuehrung(teil))
        return teil + QStringLiteral(" fuer Konto ") + verwKonto;
    return teil;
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
        // Unstructured: whatever its code, the text is the purpose.
        if (codeGelesen)
            feld.remove(0, 7);
        d.zweck = feld.trimmed();
        d.umsInfo = gvc3 + QStringLiteral(" Unstrukturiert");
        d.frueherZweck = d.zweck;
        return d;
    }

    d.strukturiert = true;
    if (codeGelesen)
        feld.remove(0, feld.indexOf(u'?'));
    const std::array<QString, 100> sf = subfelder(feld);
    const QString buchungstext = sf[0];
    QStringList teile;
    for (int t : {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 60, 61, 62, 63})
        teile << sf[t];
    d.kundeBlz = sf[30];
    d.name = teileVerbinden({sf[32], sf[33]});

    d.kundeKonto = kundeKontoLesen(sf[31], land);

    const QString fuerKonto = QStringLiteral(" fuer Konto ") + verwKonto;
    bool restLeer = true;
    for (int i = 1; i < teile.size(); ++i)
        restLeer = restLeer && teile[i].trimmed().isEmpty();
    teile[0] = ersterZweckteil(teile[0], restLeer, buchungstext, verwKonto);
    d.zweck = teileVerbinden(teile);
    d.umsInfo = gvc3 + u' ' + buchungstext.trimmed();
    frueherLesen(feld, buchungstext, fuerKonto, d);
    return d;
}

double Auszug::differenz() const
{
    return Money::Round2(schluss - Money::Round2(anfang + umsaetze));
}

QList<Auszug> Auszuege(const QStringList& zeilen, int land, const QDate& heute)
{
    QList<Auszug> out;
    Konto konto;
    QString nummer;
    bool offen = false;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString tag = feldTag(zeilen[i]);
        if (tag.isEmpty())
            continue;
        if (tag == QLatin1String("25")) {
            konto = KontoZeileLesen(zeilen[i], land);
            if (!konto.gelesen)
                konto.konto = zeilen[i].mid(4).trimmed();
            nummer.clear();
            offen = false;
        } else if (tag == QLatin1String("28C") || tag == QLatin1String("28")) {
            nummer = zeilen[i].mid(tag.size() + 2).trimmed();
        } else if (tag == QLatin1String("60F") || tag == QLatin1String("60M")) {
            const Saldo s = SaldoZeileLesen(zeilen[i], heute);
            Auszug a;
            a.konto = konto;
            a.nummer = nummer;
            a.zeile = i + 1;
            a.anfang = s.betrag;
            a.gelesen = s.betragGelesen;
            out << a;
            offen = true;
        } else if (tag == QLatin1String("61") && offen) {
            const std::optional<Umsatz> u = UmsatzLesen(umsatzFeld(zeilen, i), heute);
            Auszug& a = out.last();
            ++a.anzahl;
            if (!u || !u->betragGelesen) {
                a.gelesen = false;
                continue;
            }
            a.umsaetze = Money::Round2(a.umsaetze + (u->sh == QLatin1String("H") ? u->betrag : -u->betrag));
        } else if ((tag == QLatin1String("62F") || tag == QLatin1String("62M")) && offen) {
            const Saldo s = SaldoZeileLesen(zeilen[i], heute);
            Auszug& a = out.last();
            a.abgeschlossen = true;
            a.schluss = s.betrag;
            a.gelesen = a.gelesen && s.betragGelesen;
            offen = false;
        } else if (tag == QLatin1String("20")) {
            offen = false;
        }
    }
    return out;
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
    // "dd.MM.yy" by hand: the key is built twice for every turnover of a file,
    // and a format string would be read anew each time.
    QString tag;
    if (datum.isValid()) {
        const int j = ((datum.year() % 100) + 100) % 100;
        const char16_t t[8] = {char16_t(u'0' + datum.day() / 10), char16_t(u'0' + datum.day() % 10), u'.',
                               char16_t(u'0' + datum.month() / 10), char16_t(u'0' + datum.month() % 10), u'.',
                               char16_t(u'0' + j / 10), char16_t(u'0' + j % 10)};
        tag = QString(reinterpret_cast<const QChar*>(t), 8);
    }
    // One buffer for the whole key: every turnover builds two.
    const QStringView teile[] = {QStringView(sh).trimmed(),       QStringView(verwBlz).trimmed(),
                                 QStringView(verwKonto).trimmed(), QStringView(name).trimmed(),
                                 QStringView(zweck).trimmed(),     QStringView(kundeBlz).trimmed(),
                                 QStringView(kundeKonto).trimmed()};
    qsizetype laenge = b.size() + tag.size();
    for (QStringView t : teile)
        laenge += t.size();
    QString k;
    k.reserve(laenge);
    k += b;
    k += tag;
    for (QStringView t : teile)
        k += t;
    return std::move(k).toLower();
}

}
