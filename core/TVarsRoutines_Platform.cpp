// The shared routines that touch the operating system: phone numbers, the
// internet check, the CSV export of a list, the word processor, per-user INI
// values, the booking view's reload and the owner-number repair.
#include "core/FileWrite.h"
#include "core/AppPaths.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/NetzBibliothek.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/db/Win1252.h"
#include "core/ShellUtils.h"

#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcPlatform, "domv.platform")

namespace domv {

namespace {

// The digits of a phone number, a leading "+" counting as "00".
QString phoneDigits(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(u'+'))
        t.replace(0, 1, QStringLiteral("00"));
    QString digits;
    for (const QChar c : t)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

QString quoted(const QString& s)
{
    return u'"' + s + u'"';
}

// One value of the CSV export, by the type the database gave it.
QString csvValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\"\"");
    switch (v.typeId()) {
    case QMetaType::QString:
        return quoted(TVarsRoutines::QuotesToBlanks(v.toString()));
    case QMetaType::QByteArray:
        return quoted(TVarsRoutines::QuotesToBlanks(win1252::decode(v.toByteArray())));
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return quoted(QString::number(v.toLongLong()));
    case QMetaType::Float:
    case QMetaType::Double:
        return quoted(formatFloat(QStringLiteral("0.00"), v.toDouble()));
    case QMetaType::QDate:
        return quoted(v.toDate().toString(QStringLiteral("dd.MM.yyyy")));
    case QMetaType::QTime:
        return quoted(v.toTime().toString(QStringLiteral("hh:mm")));
    default:
        return QStringLiteral("\"\"");
    }
}

TVarsRoutines::LastBookingsView& lastBookingsView()
{
    static TVarsRoutines::LastBookingsView view;
    return view;
}

IniFile domvIni()
{
    return IniFile(TVarsRoutines::DomvIniFileName());
}

} // namespace

// ---- Phone numbers ---------------------------------------------------------

qint64 TVarsRoutines::PhoneToNumber(const QString& text)
{
    const QString digits = withoutLeadingZeros(phoneDigits(text));
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    return ok ? n : 0;
}

QString TVarsRoutines::DialString(const QString& text, int amtsholung)
{
    const QString digits = phoneDigits(text);
    const QString number = withoutLeadingZeros(digits);
    if (number.isEmpty())
        return {};
    const qsizetype zeros = digits.size() - number.size();
    QString r = (zeros >= 2 ? QStringLiteral("00") : zeros == 1 ? QStringLiteral("0") : QString()) + number;
    if (amtsholung >= 0)
        r.prepend(QString::number(amtsholung));
    return r;
}

// ---- Internet ---------------------------------------------------------------

bool TVarsRoutines::InternetConnected()
{
    Erreichbarkeit r = Erreichbarkeit::Unbekannt;
    if (const std::optional<Erreichbarkeit> e = netzBibliothek().erreichbarkeit())
        r = *e;
    else
        qCInfo(lcPlatform) << "no network information backend; the internet counts as reachable";
    return InternetConnected(int(r));
}

bool TVarsRoutines::InternetConnected(int reachability)
{
    const Erreichbarkeit r = Erreichbarkeit(reachability);
    if (r != Erreichbarkeit::Getrennt && r != Erreichbarkeit::Lokal)
        return true;
    MsgDlg(QStringLiteral("Keine Internetzugriff möglich. Stellen Sie zuerst eine Verbindung zum Internet her und "
                          "wiederholen Sie den Vorgang."),
           MsgKind::Information);
    return false;
}

// ---- CSV export -------------------------------------------------------------

bool TVarsRoutines::ExportListCSV(const Dataset& ds, const QString& fileName, const QString& basisPfad,
                                  const QStringList& fields)
{
    QList<int> columns;
    const QStringList names = fields.isEmpty() ? ds.fieldNames() : fields;
    for (const QString& f : names) {
        const int col = ds.fieldIndex(f);
        if (col >= 0 && f.compare(QLatin1String("NwQueryTNR"), Qt::CaseInsensitive) != 0)
            columns << col;
    }
    QStringList line;
    for (int col : columns)
        line << ds.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    QByteArray bytes = win1252::encode(line.join(u';') + QStringLiteral("\r\n"));
    // The file is WIN1252 as the database's texts are: those go in as their bytes.
    QByteArrayView text;
    QByteArray wert;
    for (int row = 0; row < ds.recordCount(); ++row) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i > 0)
                bytes += ';';
            if (ds.win1252Text(row, columns[i], text)) {
                bytes += '"';
                const qsizetype anfang = bytes.size();
                bytes += text;
                std::replace(bytes.begin() + anfang, bytes.end(), '"', ' ');
                bytes += '"';
            } else {
                win1252::encodeInto(csvValue(ds.value(row, columns[i])), wert);
                bytes += wert;
            }
        }
        bytes += "\r\n";
    }

    const QString path = QDir::toNativeSeparators(basisPfad + fileName);
    QSaveFile f(basisPfad + fileName);
    if (f.open(QIODevice::WriteOnly))
        f.setPermissions(FileWrite::kOwnerOnly);
    if (!f.isOpen() || f.write(bytes) < 0 || !f.flush() || !f.commit()) {
        qCWarning(lcPlatform).noquote() << "CSV export to" << path << "failed:" << f.errorString();
        MsgDlg(QStringLiteral("Die Liste konnte nicht in die Datei ") + path + QStringLiteral(" geschrieben werden.\r\r")
                   + f.errorString(),
               MsgKind::Error);
        return false;
    }
    MsgDlg(QStringLiteral("Die Liste wurde in die Datei ") + path + QStringLiteral(" exportiert und kann mit ")
               + QStringLiteral("anderen Programmen (z.B. Outlook, Excel) weiterverarbeitet werden."),
           MsgKind::Information);
    return true;
}

// ---- Word processor and per-user values --------------------------------------

bool TVarsRoutines::FindWinWord(bool quiet, QString& path)
{
    return FindWinWord(quiet, path, suchPfade());
}

bool TVarsRoutines::FindWinWord(bool quiet, QString& path, const QStringList& searchPaths)
{
    path.clear();
    // findExecutable searches the PATH when given no folders.
    if (!searchPaths.isEmpty())
        for (const QString& name : {QStringLiteral("lowriter"), QStringLiteral("soffice")}) {
            path = QStandardPaths::findExecutable(name, searchPaths);
            if (!path.isEmpty())
                return true;
        }
    if (!quiet)
        MsgDlg(QStringLiteral("Es wurde keine Textverarbeitung auf diesem PC gefunden. Bitte wählen Sie Ihre "
                              "Textverarbeitung manuell aus."),
               MsgKind::Information);
    return false;
}

void TVarsRoutines::GetTextProcessor(bool& intern, QString& path)
{
    const IniFile ini = domvIni();
    intern = ini.readBool(QStringLiteral("TEXTV"), QStringLiteral("INTERN"), true);
    path = ini.readString(QStringLiteral("TEXTV"), QStringLiteral("PFAD"));
}

int TVarsRoutines::LoadReportIndex(const QString& reportType)
{
    return domvIni().readInteger(reportType, QStringLiteral("QRDIDX"), 0);
}

void TVarsRoutines::SaveReportIndex(const QString& reportType, int index)
{
    IniFile ini = domvIni();
    ini.writeInteger(reportType, QStringLiteral("QRDIDX"), index);
}

bool TVarsRoutines::MitVortrag()
{
    return domvIni().readBool(QStringLiteral("Mit_Vortrag"), QStringLiteral("Vortrag"), false);
}

std::array<int, 20> TVarsRoutines::LoadBuchLetzt20(const QString& iniFileName, int house)
{
    const IniFile ini(iniFileName);
    const QString section = QString::number(house < 0 ? 0 : house);
    std::array<int, 20> r{};
    for (int i = 0; i < 20; ++i)
        r[i] = ini.readInteger(section, QString::number(i + 1), -1);
    return r;
}

QList<int> TVarsRoutines::BuchLetzt20Liste(const QString& iniFileName, int house)
{
    QList<int> liste;
    for (int bnr : LoadBuchLetzt20(iniFileName, house))
        if (bnr != -1)
            liste << bnr;
    return liste;
}

void TVarsRoutines::SaveBuchLetzt20(const QString& iniFileName, int house, const QList<int>& liste)
{
    IniFile ini(iniFileName);
    const QString section = QString::number(house < 0 ? 0 : house);
    for (int i = 0; i < 20; ++i)
        ini.writeInteger(section, QString::number(i + 1), i < liste.size() ? liste[i] : -1);
}

QString TVarsRoutines::BuchLetzt20IniFileName()
{
    return AppPaths::userDatenPfad() + QStringLiteral("BUCHLETZT20.INI");
}

// ---- Booking view -------------------------------------------------------------

void TVarsRoutines::setLastBookingsView(LastBookingsView view)
{
    lastBookingsView() = std::move(view);
}

void TVarsRoutines::ShowLastBookings(int bnr, bool force)
{
    if (!force && KlassischeMenues)
        return;
    const LastBookingsView view = lastBookingsView(); // a copy: the view may go meanwhile
    if (!view.reopen)
        return;
    if (view.waitText)
        view.waitText(true);
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    const bool cursor = gui && !QGuiApplication::overrideCursor();
    if (cursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        view.reopen(bnr);
    } catch (const DbError& e) {
        qCWarning(lcPlatform).noquote() << "booking view not reopened:" << e.message();
    } catch (const std::exception& e) {
        qCWarning(lcPlatform).noquote() << "booking view not reopened:" << e.what();
    }
    if (view.waitText)
        view.waitText(false);
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
}

// ---- Data repair ----------------------------------------------------------------

void TVarsRoutines::RepairEigNr(Database& db)
{
    if (db.scalar(QStringLiteral("select count(*) as anz from eigentuemer where eignr is null")).toInt() == 0)
        return;
    UnitOfWork uow(db);
    if (db.scalar(QStringLiteral("select count(*) as anz from eigadr where eignr=-1")).toInt() == 0)
        db.execute(QStringLiteral("insert into EIGADR (EIGNR) values (-1)"));
    db.execute(QStringLiteral("update eigentuemer set eignr=-1 where eignr is null"));
    uow.commit();
}

void TVarsRoutines::SavePhoneNumbers(int key, const QString& keyColumn, const QString& tel1, const QString& tel2,
                                     const QString& tel3, Database& db)
{
    // One constant pair of statements per key column.
    struct Sql {
        const char* spalte;
        const char* update;
        const char* insert;
    };
    static const Sql sql[] = {
        {"BID", "update TAPITEL set TEL1=:T1, TEL2=:T2, TEL3=:T3 where BID=:K",
         "insert into TAPITEL (BID, TEL1, TEL2, TEL3) values (:K, :T1, :T2, :T3)"},
        {"EID", "update TAPITEL set TEL1=:T1, TEL2=:T2, TEL3=:T3 where EID=:K",
         "insert into TAPITEL (EID, TEL1, TEL2, TEL3) values (:K, :T1, :T2, :T3)"},
        {"LIEFID", "update TAPITEL set TEL1=:T1, TEL2=:T2, TEL3=:T3 where LIEFID=:K",
         "insert into TAPITEL (LIEFID, TEL1, TEL2, TEL3) values (:K, :T1, :T2, :T3)"},
    };
    for (const Sql& s : sql) {
        if (keyColumn.compare(QLatin1String(s.spalte), Qt::CaseInsensitive) != 0)
            continue;
        const SqlParams p{{QStringLiteral("K"), key},
                          {QStringLiteral("T1"), PhoneToNumber(tel1)},
                          {QStringLiteral("T2"), PhoneToNumber(tel2)},
                          {QStringLiteral("T3"), PhoneToNumber(tel3)}};
        if (db.execute(QString::fromLatin1(s.update), p) == 0)
            db.execute(QString::fromLatin1(s.insert), p);
        return;
    }
    throw std::invalid_argument("SavePhoneNumbers: unknown key column " + keyColumn.toStdString());
}

}
