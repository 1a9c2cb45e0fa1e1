#include "core/BankIdent.h"
#include "core/Messages.h"
#include "core/db/Database.h"

namespace domv::BankIdent {

namespace {

// IBAN length and BBAN format per country, from the public IBAN registry
// ("n" digits, "a" upper-case letters, "c" letters or digits).
struct Country {
    const char* code;
    int length;
    const char* bban;
};
const Country kCountries[] = {
    {"AD", 24, "4!n4!n12!c"}, {"AE", 23, "3!n16!n"}, {"AL", 28, "8!n16!c"}, {"AT", 20, "5!n11!n"},
    {"AX", 18, "3!n11!n"}, {"AZ", 28, "4!a20!c"}, {"BA", 20, "3!n3!n8!n2!n"}, {"BE", 16, "3!n7!n2!n"},
    {"BG", 22, "4!a4!n2!n8!c"}, {"BH", 22, "4!a14!c"}, {"BI", 27, "5!n5!n11!n2!n"},
    {"BL", 27, "5!n5!n11!c2!n"}, {"BR", 29, "8!n5!n10!n1!a1!c"}, {"BY", 28, "4!c4!n16!c"},
    {"CH", 21, "5!n12!c"}, {"CR", 22, "4!n14!n"}, {"CY", 28, "3!n5!n16!c"}, {"CZ", 24, "4!n6!n10!n"},
    {"DE", 22, "8!n10!n"}, {"DJ", 27, "5!n5!n11!n2!n"}, {"DK", 18, "4!n9!n1!n"}, {"DO", 28, "4!c20!n"},
    {"EE", 20, "2!n2!n11!n1!n"}, {"EG", 29, "4!n4!n17!n"}, {"ES", 24, "4!n4!n1!n1!n10!n"},
    {"FI", 18, "3!n11!n"}, {"FK", 18, "2!a12!n"}, {"FO", 18, "4!n9!n1!n"}, {"FR", 27, "5!n5!n11!c2!n"},
    {"GB", 22, "4!a6!n8!n"}, {"GE", 22, "2!a16!n"}, {"GF", 27, "5!n5!n11!c2!n"}, {"GG", 22, "4!a6!n8!n"},
    {"GI", 23, "4!a15!c"}, {"GL", 18, "4!n9!n1!n"}, {"GP", 27, "5!n5!n11!c2!n"}, {"GR", 27, "3!n4!n16!c"},
    {"GT", 28, "4!c20!c"}, {"HR", 21, "7!n10!n"}, {"HU", 28, "3!n4!n1!n15!n1!n"}, {"IE", 22, "4!a6!n8!n"},
    {"IL", 23, "3!n3!n13!n"}, {"IM", 22, "4!a6!n8!n"}, {"IQ", 23, "4!a3!n12!n"}, {"IS", 26, "4!n2!n6!n10!n"},
    {"IT", 27, "1!a5!n5!n12!c"}, {"JE", 22, "4!a6!n8!n"}, {"JO", 30, "4!a4!n18!c"}, {"KW", 30, "4!a22!c"},
    {"KZ", 20, "3!n13!c"}, {"LB", 28, "4!n20!c"}, {"LC", 32, "4!a24!c"}, {"LI", 21, "5!n12!c"},
    {"LT", 20, "5!n11!n"}, {"LU", 20, "3!n13!c"}, {"LV", 21, "4!a13!c"}, {"LY", 25, "3!n3!n15!n"},
    {"MC", 27, "5!n5!n11!c2!n"}, {"MD", 24, "2!c18!c"}, {"ME", 22, "3!n13!n2!n"},
    {"MF", 27, "5!n5!n11!c2!n"}, {"MK", 19, "3!n10!c2!n"}, {"MN", 20, "4!n12!n"},
    {"MQ", 27, "5!n5!n11!c2!n"}, {"MR", 27, "5!n5!n11!n2!n"}, {"MT", 31, "4!a5!n18!c"},
    {"MU", 30, "4!a2!n2!n12!n3!n3!a"}, {"NC", 27, "5!n5!n11!c2!n"}, {"NI", 28, "4!a20!n"},
    {"NL", 18, "4!a10!n"}, {"NO", 15, "4!n6!n1!n"}, {"OM", 23, "3!n16!c"}, {"PF", 27, "5!n5!n11!c2!n"},
    {"PK", 24, "4!a16!c"}, {"PL", 28, "8!n16!n"}, {"PM", 27, "5!n5!n11!c2!n"}, {"PS", 29, "4!a21!c"},
    {"PT", 25, "4!n4!n11!n2!n"}, {"QA", 29, "4!a21!c"}, {"RE", 27, "5!n5!n11!c2!n"}, {"RO", 24, "4!a16!c"},
    {"RS", 22, "3!n13!n2!n"}, {"RU", 33, "9!n5!n15!c"}, {"SA", 24, "2!n18!c"},
    {"SC", 31, "4!a2!n2!n16!n3!a"}, {"SD", 18, "2!n12!n"}, {"SE", 24, "3!n16!n1!n"}, {"SI", 19, "5!n8!n2!n"},
    {"SK", 24, "4!n6!n10!n"}, {"SM", 27, "1!a5!n5!n12!c"}, {"SO", 23, "4!n3!n12!n"},
    {"ST", 25, "4!n4!n11!n2!n"}, {"SV", 28, "4!a20!n"}, {"TF", 27, "5!n5!n11!c2!n"},
    {"TL", 23, "3!n14!n2!n"}, {"TN", 24, "2!n3!n13!n2!n"}, {"TR", 26, "5!n1!n16!c"}, {"UA", 29, "6!n19!c"},
    {"VA", 22, "3!n15!n"}, {"VG", 24, "4!a16!n"}, {"WF", 27, "5!n5!n11!c2!n"}, {"XK", 20, "4!n10!n2!n"},
    {"YT", 27, "5!n5!n11!c2!n"},
};

const Country* findCountry(const QString& code)
{
    for (const Country& c : kCountries)
        if (code == QLatin1String(c.code))
            return &c;
    return nullptr;
}

bool matchesBban(const QString& bban, const char* spec)
{
    int pos = 0;
    const char* p = spec;
    while (*p) {
        int count = 0;
        while (*p >= '0' && *p <= '9')
            count = count * 10 + (*p++ - '0');
        if (*p == '!')
            ++p;
        const char kind = *p++;
        for (int i = 0; i < count; ++i, ++pos) {
            if (pos >= bban.size())
                return false;
            const QChar ch = bban[pos];
            const bool digit = ch >= u'0' && ch <= u'9';
            const bool upper = ch >= u'A' && ch <= u'Z';
            if ((kind == 'n' && !digit) || (kind == 'a' && !upper) || (kind == 'c' && !digit && !upper))
                return false;
        }
    }
    return pos == bban.size();
}

QString normalise(const QString& iban)
{
    QString s = iban;
    s.remove(u' ');
    s = s.toUpper();
    const int at = s.indexOf(QStringLiteral("IBAN"));
    if (at >= 0)
        s.remove(at, 4);
    return s;
}

int blzNumber(const QString& blz, bool* ok)
{
    const QString digits = Ziffern(blz);
    *ok = false;
    if (digits.isEmpty())
        return 0;
    return digits.toInt(ok);
}

} // namespace

QString Ziffern(const QString& text, int minLength, QChar pad)
{
    QString r;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            r += c;
    if (r.size() < minLength)
        r.prepend(QString(minLength - r.size(), pad));
    return r;
}

QString BuchstabenZuZahlen(const QString& text)
{
    QString r;
    for (const QChar c : text) {
        if (c >= u'A' && c <= u'Z')
            r += QString::number(c.unicode() - 'A' + 10);
        else
            r += c;
    }
    return r;
}

bool BLZGleich(const QString& a, const QString& b)
{
    return Ziffern(a) == Ziffern(b);
}

int Mod97(const QString& text)
{
    const QString digits = BuchstabenZuZahlen(text);
    if (digits.isEmpty())
        return -1;
    int rest = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        rest = (rest * 10 + (c.unicode() - '0')) % 97;
    }
    return rest;
}

int IBANPruefen(const QString& iban)
{
    const QString s = normalise(iban);
    if (s.size() < 5)
        return 0;
    // Structure first: a remainder of 1 alone also passes texts of the wrong
    // length or with check digits outside 02..98.
    // A country outside the table (the registry grows) is checked by the
    // general rules only.
    const auto letter = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (s.size() > 34 || !letter(s[0]) || !letter(s[1]) || !digit(s[2]) || !digit(s[3]))
        return 0;
    const Country* country = findCountry(s.left(2));
    if (country && (s.size() != country->length || !matchesBban(s.mid(4), country->bban)))
        return 0;
    const int check = s.mid(2, 2).toInt();
    if (check < 2 || check > 98)
        return 0;
    const int rest = Mod97(s.mid(4) + s.left(4));
    return rest < 0 ? 0 : rest;
}

bool IstQRIBAN(const QString& iban)
{
    return QRIBANFehler(iban).isEmpty();
}

QString QRIBANFehler(const QString& iban)
{
    const QString s = normalise(iban);
    const QString gezeigt = IBANFormatieren(s);
    if (IBANPruefen(s) != 1)
        return QStringLiteral("Die QR-IBAN \"%1\" ist ungültig: ihre Prüfziffern oder ihre Länge stimmen nicht.").arg(gezeigt);
    if (!s.startsWith(QLatin1String("CH")) && !s.startsWith(QLatin1String("LI")))
        return QStringLiteral("Die QR-IBAN \"%1\" ist ungültig: eine QR-IBAN beginnt mit CH oder LI.").arg(gezeigt);
    const int iid = s.mid(4, 5).toInt();
    if (iid < 30000 || iid > 31999)
        return QStringLiteral("\"%1\" ist keine QR-IBAN: die Institutsidentifikation (QR-IID) %2 liegt nicht zwischen 30000 "
                              "und 31999.")
            .arg(gezeigt)
            .arg(s.mid(4, 5));
    return {};
}

QString IBANFormatieren(const QString& iban)
{
    QString s = iban;
    s.remove(u' ');
    if (s.size() <= 4)
        return s;
    for (int pos = 4; pos < s.size() && s.size() < 34; pos += 5)
        s.insert(pos, u' ');
    return s;
}

bool IBANBerechnen(QString& blz, const QString& bic, QString& iban, const QString& konto, Database& db)
{
    blz.remove(u' ');
    const QString account = Ziffern(konto);
    if (account.isEmpty())
        return false;

    QVariant land;
    if (!bic.trimmed().isEmpty())
        land = db.scalar(QStringLiteral("select LAND from onlbblz where BIC=:BIC"),
                        { { QStringLiteral("BIC"), bic.trimmed() } });
    if (land.isNull() || !land.isValid()) {
        bool ok = false;
        const int number = blzNumber(blz, &ok);
        if (ok)
            land = db.scalar(QStringLiteral("select LAND from onlbblz where BLZ=:BLZ"),
                            { { QStringLiteral("BLZ"), number } });
    }

    return IBANAusLand(land.toInt(), blz, account, iban);
}

bool IBANAusLand(int land, const QString& blz, const QString& konto, QString& iban)
{
    QString countryCode;
    int accountWidth = 0, blzWidth = 0, length = 0;
    switch (land) {
    case 1:
        countryCode = QStringLiteral("DE");
        accountWidth = 10;
        blzWidth = 8;
        length = 22;
        break;
    case 2:
        countryCode = QStringLiteral("AT");
        accountWidth = 11;
        blzWidth = 5;
        length = 20;
        break;
    default:
        return false;
    }
    const QString account = Ziffern(konto);
    const QString bankCode = Ziffern(blz);
    if (account.isEmpty() || bankCode.size() != blzWidth)
        return false;
    const QString bban = bankCode + Ziffern(account, accountWidth);
    if (4 + bban.size() != length)
        return false;
    const int rest = Mod97(bban + countryCode + QStringLiteral("00"));
    const QString check = QStringLiteral("%1").arg(98 - rest, 2, 10, QLatin1Char('0'));
    iban = IBANFormatieren(countryCode + check + bban);
    return true;
}

bool IBANAusKontoBLZ(const QString& blz, const QString& bic, QString& iban, const QString& konto, Database& db)
{
    QString code = blz;
    return IBANBerechnen(code, bic, iban, konto, db);
}

void BICZuBLZ(const QString& blz, QString& bic, QString& bank, Database& db)
{
    bool ok = false;
    const int number = blzNumber(blz, &ok);
    if (!ok) {
        bank.clear();
        return;
    }
    Query q(db, QStringLiteral("select BANK, BIC from onlbblz where BLZ=:IBLZ"));
    q.bind(QStringLiteral("IBLZ"), number);
    q.exec();
    if (q.next()) {
        bank = q.value(0).toString().trimmed();
        bic = q.value(1).toString().trimmed();
    } else {
        bank.clear();
        bic.clear();
    }
}

namespace {

void takeBankName(QString& bank, const QString& found)
{
    if (bank.isEmpty()) {
        bank = found;
    } else if (!found.isEmpty() && bank != found) {
        const QString text = QStringLiteral("Neue Bezeichnung \"") + found
            + QStringLiteral("\" aus BLZ-Datenbank übernehmen?");
        if (MsgDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
            bank = found;
    }
}

}

namespace {
// ISO 3166-1 alpha-2 codes and Kosovo's XK, as BICs carry them.
const char kBicLaender[] =
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE "
    "BF BG BH BI BJ BL BM BN BO BQ BR BS BT BV BW BY BZ CA CC CD "
    "CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM "
    "DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR GA GB GD GE GF "
    "GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU "
    "ID IE IL IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN "
    "KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME "
    "MF MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA "
    "NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM "
    "PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI "
    "SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TF TG TH TJ TK "
    "TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI "
    "VN VU WF WS XK YE YT ZA ZM ZW ";

bool grossOderZiffer(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}
}

bool BICGueltig(const QString& bic)
{
    if (bic.size() != 8 && bic.size() != 11)
        return false;
    for (int i = 0; i < 4; ++i)
        if (bic[i] < u'A' || bic[i] > u'Z')
            return false;
    for (int i = 6; i < bic.size(); ++i)
        if (!grossOderZiffer(bic[i]))
            return false;
    const QString land = bic.mid(4, 2);
    if (land[0] < u'A' || land[0] > u'Z' || land[1] < u'A' || land[1] > u'Z')
        return false;
    return QLatin1String(kBicLaender).contains(land + u' ');
}

void BankdatenErgaenzen(QString& blz, QString& bank, bool fromBlz, QString& bic, Database& db)
{
    if (fromBlz) {
        QString foundBic, foundBank;
        BICZuBLZ(blz, foundBic, foundBank, db);
        if (!foundBic.isEmpty())
            bic = foundBic;
        takeBankName(bank, foundBank);
        return;
    }
    QString foundBank, foundBlz;
    Query q(db, QStringLiteral("select BANK, BLZ from onlbblz where BIC=:BIC"));
    q.bind(QStringLiteral("BIC"), bic.trimmed());
    q.exec();
    if (q.next()) {
        foundBank = q.value(0).toString().trimmed();
        foundBlz = q.value(1).toString().trimmed();
        if (foundBlz.size() == 8)
            foundBlz = foundBlz.left(3) + u' ' + foundBlz.mid(3, 3) + u' ' + foundBlz.mid(6);
    }
    q.close();
    if (blz.trimmed().isEmpty()) {
        blz = foundBlz;
    } else if (!foundBlz.isEmpty() && !BLZGleich(blz, foundBlz)) {
        const QString text = QStringLiteral("Die bisher eingegebene BLZ \"") + blz
            + QStringLiteral("\" entspricht nicht der BLZ \"") + foundBlz
            + QStringLiteral("\" der eingegebenen BIC. BLZ aktualisieren?");
        if (MsgDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
            blz = foundBlz;
    }
    takeBankName(bank, foundBank);
}

}
