#include "core/TVarsRoutines.h"
#include "core/AppPaths.h"
#include "core/DateProc.h"
#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/db/Win1252.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace domv {

using namespace DateProc;

namespace {

Database& required(Database* db)
{
    if (!db)
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
    return *db;
}

const QString kZeitAuswahl = QStringLiteral("Zeit_Auswahl");

[[noreturn]] void conversionError(const QString& text, const char* what)
{
    throw std::invalid_argument(
        QStringLiteral("'%1' ist kein gültiger %2.").arg(text, QString::fromUtf8(what)).toStdString());
}

} // namespace

// ---- Periods -------------------------------------------------------------

void TVarsRoutines::PeriodToDates(int choice, int wholePeriodIndex, int house, QString& von, QString& bis,
                                  QDate& datumVon, QDate& datumBis, const QDate& freiVon,
                                  const QDate& freiBis, Database* db, QDate today)
{
    if (!today.isValid())
        today = QDate::currentDate();
    const QString heute = DateToStr(today);
    const QString jahr = JahrTextAusDatumStr(heute);
    const QString ersterTag = QStringLiteral("01") + heute.mid(2);

    if (choice == wholePeriodIndex) {
        von = QStringLiteral("1.1.1753");
        bis = QStringLiteral("31.12.9999");
    } else {
        switch (choice) {
        case -1:
        case 0:
            von = ersterTag;
            bis = IncDatumStr(IncMonatStr(ersterTag, 1), -1);
            break;
        case 1:
            von = QStringLiteral("01.01.") + jahr;
            bis = QStringLiteral("31.12.") + jahr;
            break;
        case 2:
            von = IncMonatStr(ersterTag, -1);
            bis = IncDatumStr(ersterTag, -1);
            break;
        case 3: {
            const QString vorjahr = QString::number(jahr.toInt() - 1);
            von = QStringLiteral("01.01.") + vorjahr;
            bis = QStringLiteral("31.12.") + vorjahr;
            break;
        }
        case 4: {
            // A house without a settlement period gives empty texts (no dates).
            const Zeitraum z = HausAbrechnungszeitraum(house, required(db));
            von = DateToStr(z.von);
            bis = DateToStr(z.bis);
            break;
        }
        case 5:
            von = IncDatumStr(heute, -30);
            bis = heute;
            break;
        case 6:
            von = IncMonatStr(heute, -12);
            bis = heute;
            break;
        case 7:
            von = DateToStr(freiVon);
            bis = DateToStr(freiBis);
            break;
        case 8:
            von = QStringLiteral("1.1.1753");
            bis = QStringLiteral("31.12.9999");
            break;
        case 9:
            von = bis = heute;
            break;
        case 10:
            von = bis = IncDatumStr(heute, 1);
            break;
        case 11:
            von = heute;
            bis = IncDatumStr(heute, 14);
            break;
        default:
            break;
        }
    }
    datumVon = StrToDate(von);
    datumBis = StrToDate(bis);
}

QString TVarsRoutines::DomvIniFileName()
{
    return AppPaths::userDatenPfad() + QStringLiteral("DOMV.INI");
}

int TVarsRoutines::LoadPeriodChoice(const QString& key, QDate& datumVon, QDate& datumBis, QDate& freiVon,
                                    QDate& freiBis, QDate today)
{
    const IniFile ini(DomvIniFileName());
    const int choice = ini.readInteger(kZeitAuswahl, key, 1);
    if (choice == 7) {
        datumVon = StrToDate(ini.readString(kZeitAuswahl, QStringLiteral("FreiVon"), QStringLiteral("01.01.1999")));
        datumBis = StrToDate(ini.readString(kZeitAuswahl, QStringLiteral("FreiBis"), QStringLiteral("31.12.1999")));
        if (!datumVon.isValid() || !datumBis.isValid()) {
            if (!today.isValid())
                today = QDate::currentDate();
            datumVon = datumBis = today;
        }
        freiVon = datumVon;
        freiBis = datumBis;
    }
    return choice == -1 ? 0 : choice;
}

void TVarsRoutines::SavePeriodChoice(const QString& key, int choice, const QDate& datumVon,
                                     const QDate& datumBis)
{
    IniFile ini(DomvIniFileName());
    ini.writeInteger(kZeitAuswahl, key, choice);
    if (choice == 7) {
        ini.writeString(kZeitAuswahl, QStringLiteral("FreiVon"), DateToStr(datumVon));
        ini.writeString(kZeitAuswahl, QStringLiteral("FreiBis"), DateToStr(datumBis));
    }
}

QString TVarsRoutines::DayMonthToDate(int years, const QDate& date)
{
    // Dates up to the day zero of the platform (30.12.1899) count as empty.
    if (!date.isValid() || date <= QDate(1899, 12, 30))
        return {};
    const int year = date.year() + years;
    const QString yearText = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    if (date.day() == 29 && date.month() == 2)
        return (IstSchaltjahrZahl(year) ? QStringLiteral("29.02.") : QStringLiteral("28.02.")) + yearText;
    return date.toString(QStringLiteral("dd.MM.")) + yearText;
}

// ---- Account numbers -------------------------------------------------------

QString TVarsRoutines::KNRToStr(int knr)
{
    if (knr < 100000)
        return QString::number(knr);
    QString s = QString::number(knr);
    s[0] = knr < 200000 ? u'B' : knr < 300000 ? u'E' : u'S';
    s.insert(4, u'.');
    s.insert(1, u'.');
    return s;
}

QString TVarsRoutines::KNRStrToDigits(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'B')
            r += u'1';
        else if (c == u'E')
            r += u'2';
        else if (c == u'S')
            r += u'3';
        else if (c != u' ' && c != u'.' && c != u'\'')
            r += c;
    }
    return r;
}

bool TVarsRoutines::AllDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int TVarsRoutines::ParseKNRInput(const QString& input, QString& numberText, QString& name)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return -1;
    const QChar first = text[0];
    if (first == u'B' || first == u'E') {
        QString t = text;
        t[0] = first == u'B' ? u'1' : u'2';
        name = t.mid(9);
        numberText = t.left(8);
        QString digits = numberText;
        digits.remove(u'.');
        bool ok = false;
        const int knr = digits.toInt(&ok);
        return ok && AllDigits(digits) ? knr : -1;
    }
    if (first.isDigit()) {
        const int blank = text.indexOf(u' ');
        if (blank < 0)
            return -1;
        name = text.mid(blank + 1);
        numberText = text.left(blank);
        bool ok = false;
        const int knr = numberText.toInt(&ok);
        return ok && AllDigits(numberText) ? knr : -1;
    }
    return -1;
}

void TVarsRoutines::SplitPersonKNR(int knr, bool& former, int& unit)
{
    if (knr < 100000) {
        unit = -1;
        return;
    }
    const int rest = knr < 200000 ? knr - 100000 : knr - 200000;
    former = rest % 100 != 0;
    unit = rest / 100;
}

QString TVarsRoutines::UeberweisungsPraefix(int house, int knr)
{
    if (house <= 0 || knr < 100000 || knr >= 300000)
        return {};
    bool former = false;
    int unit = 0;
    SplitPersonKNR(knr, former, unit);
    return unit > 0 ? QStringLiteral("O%1W%2 ").arg(house).arg(unit) : QString();
}

// ---- Amounts and rounding ---------------------------------------------------

double TVarsRoutines::StrToAmount(const QString& input)
{
    const QString text = input.trimmed();
    QString kept;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            kept += c;
        else if (c == u',')
            kept += u'.';
        else if (c == u'-' && i == 0)
            kept += c;
    }
    bool ok = false;
    const double v = kept.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        conversionError(input, "Gleitkommawert");
    return v;
}

QString TVarsRoutines::AmountStrToSQL(const QString& text)
{
    QString r = text.trimmed();
    r.remove(u'.');
    r.replace(u',', u'.');
    // The result goes into SQL text: only a plain number may pass.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(r).hasMatch())
        conversionError(text, "Betrag");
    return r;
}

QString TVarsRoutines::StripToNumber(const QString& text)
{
    QString r;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            r += c;
        else if (c == u',')
            r += u'.';
    }
    return r;
}

QString TVarsRoutines::StripToSignedNumber(const QString& text)
{
    QString r;
    if (text.startsWith(u'-'))
        r += u'-';
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u',')
            r += c;
    return r;
}

void TVarsRoutines::UpdateReportCurrency(const QString& oldSymbol, const QString& newSymbol,
                                         const std::function<void(const QString&)>& progress,
                                         Database& db)
{
    struct Hide {
        const std::function<void(const QString&)>& p;
        ~Hide()
        {
            if (p)
                p({});
        }
    } hide{ progress };

    // One unit of work: a failure leaves every layout as it was.
    UnitOfWork uow(db);
    const QString oldPattern = QStringLiteral("#,##0.00 ") + oldSymbol;
    const QString newPattern = QStringLiteral("#,##0.00 ") + newSymbol;

    std::vector<int> numbers;
    {
        Query q(db, QStringLiteral("select NR from qrreport"));
        q.exec();
        while (q.next())
            numbers.push_back(q.value(0).toInt());
    }
    Query read(db, QStringLiteral("select NAME, REPORT from qrreport where NR=:INR"));
    Query write(db, QStringLiteral("update qrreport set REPORT=:REPORT where NR=:INR"));
    for (const int nr : numbers) {
        read.bind(QStringLiteral("INR"), nr);
        read.exec();
        if (!read.next())
            continue;
        const QString name = read.value(0).toString();
        // A binary layout is read as UTF-8 when it is that, else as WIN1252,
        // and written back in the same encoding.
        const QVariant raw = read.value(1);
        const bool binary = raw.typeId() == QMetaType::QByteArray;
        const QByteArray bytes = binary ? raw.toByteArray() : QByteArray();
        const bool utf8 = binary && QString::fromUtf8(bytes).toUtf8() == bytes;
        QString report = !binary ? raw.toString() : utf8 ? QString::fromUtf8(bytes) : win1252::decode(bytes);
        read.close();
        if (progress)
            progress(QStringLiteral("Aktualisiere Währung ") + newSymbol + QStringLiteral(" in Bericht:\r\r") + name);
        if (report.contains(oldPattern, Qt::CaseInsensitive)) {
            report.replace(oldPattern, newPattern, Qt::CaseInsensitive);
            write.bind(QStringLiteral("REPORT"), !binary ? QVariant(report)
                                                 : utf8   ? QVariant(report.toUtf8())
                                                          : QVariant(win1252::encode(report)));
            write.bind(QStringLiteral("INR"), nr);
            write.exec();
        }
    }
    uow.commit();
}

// ---- Account and house lookups -------------------------------------------

namespace {

const QString kKontoSql = QStringLiteral("select KBEZ, KKLASSE, USTVOR from konten where ONR=:ONR and KNR=:KNR");

// One prepared statement serves every lookup (KNRBEZIBQuery): they run per grid line.
bool readKonto(Database& db, int house, int knr, QString* bez, int* klasse, double* ust)
{
    Query& q = db.prepared(kKontoSql);
    q.bind(QStringLiteral("ONR"), house);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    const bool found = q.next();
    if (found) {
        if (bez)
            *bez = q.value(0).toString();
        if (klasse)
            *klasse = q.value(1).toInt();
        if (ust)
            *ust = q.value(2).toDouble();
    }
    q.close();
    return found;
}

}

QString TVarsRoutines::GetKontoBez(int house, int knr, Database& db)
{
    QString bez;
    readKonto(db, house, knr, &bez, nullptr, nullptr);
    return bez;
}

int TVarsRoutines::GetKontoKlasse(int house, int knr, double& inputTax, Database& db)
{
    int klasse = 0;
    inputTax = 0;
    readKonto(db, house, knr, nullptr, &klasse, &inputTax);
    return klasse;
}

int TVarsRoutines::GetKontoKlasseDef(int house, int knr, Database& db)
{
    int klasse = 0;
    if (readKonto(db, house, knr, nullptr, &klasse, nullptr))
        return klasse;
    if (readKonto(db, 0, knr, nullptr, &klasse, nullptr))
        return klasse;
    return 0;
}

int TVarsRoutines::GetObjektArt(int house, Database& db)
{
    Query& q = db.prepared(QStringLiteral("select BSONST from objekte where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), house);
    q.exec();
    const int art = q.next() ? q.value(0).toInt() : 0;
    q.close();
    return art;
}

TVarsRoutines::Zeitraum TVarsRoutines::HausAbrechnungszeitraum(int house, Database& db)
{
    Query q(db, QStringLiteral("select BKVON, BKBIS from objekte where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), house);
    q.exec();
    Zeitraum z;
    if (q.next()) {
        z.von = q.value(0).toDate();
        z.bis = q.value(1).toDate();
    }
    return z;
}

QString TVarsRoutines::ObjektText(int house, bool withoutNumber, Database& db, int* art)
{
    Query& q = db.prepared(QStringLiteral("select ONR, ART, OBEZ, OSTRASSE, OPLZORT, BSONST from objekte where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), house);
    q.exec();
    if (art)
        *art = 0;
    if (!q.next())
        return {};
    if (art)
        *art = q.value(5).toInt();
    QString text;
    if (!withoutNumber)
        text = q.value(1).toString() + u' ' + QStringLiteral("%1").arg(house, 3, 10, QLatin1Char('0'))
            + QStringLiteral("->");
    text += q.value(2).toString() + u' ' + q.value(3).toString() + QStringLiteral(", ") + q.value(4).toString();
    q.close();
    return text;
}

// ---- Text conversions --------------------------------------------------------

QString TVarsRoutines::RemoveBlanks(const QString& text)
{
    QString r = text;
    r.remove(u' ');
    return r;
}

QString TVarsRoutines::BlanksToZero(const QString& text)
{
    QString r = text;
    r.replace(u' ', u'0');
    return r;
}

QString TVarsRoutines::QuotesToBlanks(const QString& text)
{
    QString r = text;
    r.replace(u'"', u' ');
    return r;
}

int TVarsRoutines::FileNameToInt(const QString& fileName)
{
    const QString base = QFileInfo(fileName).completeBaseName();
    bool ok = false;
    const int v = base.toInt(&ok);
    if (!ok)
        conversionError(base, "Integerwert");
    return v;
}

QString TVarsRoutines::BitsToList(int mask, bool suppress, const QString& prefix)
{
    if (suppress)
        return {};
    QStringList parts;
    for (int bit = 0; bit < 16; ++bit)
        if (mask & (1 << bit))
            parts << prefix + QString::number(bit + 1);
    return parts.join(u'+');
}

int TVarsRoutines::CRMImageIndex(int kind, int state)
{
    int index = 0;
    switch (kind) {
    case 1: index = 12; break;
    case 4: index = 14; break;
    case 8: index = 16; break;
    case 16: index = 18; break;
    case 32: index = 20; break;
    default: return 0;
    }
    return state == 4 ? index + 1 : index;
}

QString TVarsRoutines::ScrambleText(const QString& text, int seed, bool reverse)
{
    // Printable codes 32..122 are shifted within that range by a seeded
    // sequence; the sequence advances on every character so that both
    // directions stay in step.
    constexpr int kLow = 32, kRange = 91;
    quint32 state = quint32(seed) ^ 0x5DEECE6Du;
    QString r = text;
    for (int i = 0; i < r.size(); ++i) {
        state = state * 1103515245u + 12345u;
        const int shift = int((state >> 16) % kRange);
        const int c = r[i].unicode();
        if (c < kLow || c >= kLow + kRange)
            continue;
        const int pos = c - kLow;
        const int moved = reverse ? (pos - shift + kRange) % kRange : (pos + shift) % kRange;
        r[i] = QChar(kLow + moved);
    }
    return r;
}

}
