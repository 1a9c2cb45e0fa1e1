/*
 * Turns the open datasets of a list of owners into text lines and writes them to a time-stamped
 * file. The caller first collects the lines with zeilen and then passes them to schreiben, which
 * does not look at the datasets itself. The helpers above zeilen find the parameters of a select
 * and render states, statements and values.
 */
#include "shell/DiagnosticDump.h"
#include "core/FileWrite.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/Win1252.h"

#include <QDateTime>
#include <QRegularExpression>
#include <stdexcept>

namespace domv::DiagnosticDump {
namespace {
const QString kEnde = QString(30, u'-');

QString zustand(Dataset::State s)
{
    switch (s) {
    case Dataset::State::Browse: return QStringLiteral("dsBrowse");
    case Dataset::State::Edit: return QStringLiteral("dsEdit");
    case Dataset::State::Insert: return QStringLiteral("dsInsert");
    case Dataset::State::Inactive: break;
    }
    return QStringLiteral("dsInactive");
}

// Parameter names of a select in their order of first appearance.
QStringList parameterNamen(const QString& sql)
{
    // The lookbehind rejects a colon that follows another colon or a word character, so a double
    // colon is not taken for a parameter.
    static const QRegularExpression re(QStringLiteral(R"((?<![:\w]):([A-Za-z_][A-Za-z0-9_$]*))"));
    QStringList out;
    bool inString = false;
    QString ohneTexte;
    for (QChar c : sql) {
        // Text inside quotes is blanked, so a colon in a literal yields no parameter. A doubled
        // quote toggles twice and leaves the state as it was.
        if (c == u'\'')
            inString = !inString;
        ohneTexte += inString ? u' ' : c;
    }
    for (auto it = re.globalMatch(ohneTexte); it.hasNext();) {
        // Names are compared in upper case: "A=:nr and B=':X' or C=:NR" gives the single name NR.
        const QString n = it.next().captured(1).toUpper();
        if (!out.contains(n))
            out << n;
    }
    return out;
}

QString einzeilig(QString sql)
{
    // Keeps a statement on one line of the dump; a CR LF pair becomes two blanks.
    return sql.replace(u'\n', u' ').replace(u'\r', u' ');
}

QString wert(const QVariant& v)
{
    // Tested before the type, so an unset text or date shows as NULL and not as omitted.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Bool:
        return v.toString();
    // Only the types listed above are written out; a type not named there falls in here and is
    // masked.
    default:
        return QStringLiteral("(ausgelassen)");
    }
}
}

QStringList zeilen(const QString& aktivesFenster, const QList<Besitzer>& besitzer)
{
    QStringList out;
    if (!aktivesFenster.isEmpty())
        out << QStringLiteral("Activ -> ") + aktivesFenster;
    for (const Besitzer& b : besitzer) {
        for (Dataset* ds : b.datasets) {
            if (!ds || !ds->isOpen())
                continue;
            out << QStringLiteral("Form -> ") + b.name;
            out << QStringLiteral("IBDataset -> ") + ds->name();
            out << QStringLiteral("State -> ") + zustand(ds->state());
            // The statement the dataset would run for its edit buffer; the select otherwise.
            QString schreiben;
            if (ds->isEditing()) {
                // A statement that cannot be built must not end the dump, so the error text takes
                // its place in parentheses.
                try {
                    schreiben = ds->pendingStatement();
                } catch (const DbError& e) {
                    schreiben = QStringLiteral("(") + e.message() + u')';
                }
            }
            if (ds->state() == Dataset::State::Insert)
                out << QStringLiteral("InsertSQL -> ") + einzeilig(schreiben);
            else if (ds->state() == Dataset::State::Edit)
                out << QStringLiteral("ModifySQL -> ") + einzeilig(schreiben);
            else
                out << QStringLiteral("SelectSQL -> ") + einzeilig(ds->selectSql());
            // Parameters are numbered from 0 by first appearance in the select, even when the
            // block shows an insert or update.
            const QStringList namen = parameterNamen(ds->selectSql());
            for (int i = 0; i < namen.size(); ++i)
                out << QStringLiteral("Parameter %1 -> ").arg(i) + wert(ds->param(namen[i]));
            out << kEnde;
        }
    }
    return out;
}

QString dateiName(const QDateTime& zeit)
{
    // The time has no colons, which Windows file names do not allow: 14:07:09 becomes 140709. Two
    // dumps within the same second get the same name.
    return QStringLiteral("OpenCompo_") + zeit.toString(QStringLiteral("yyyy-MM-dd_hhmmss")) + QStringLiteral(".txt");
}

QString schreiben(const QString& ordner, const QStringList& zeilen, const QDateTime& zeit)
{
    if (zeilen.isEmpty())
        return {};
    // The folder is joined without a separator, so ordner has to end with one.
    const QString name = ordner + dateiName(zeit);
    FileWrite::replaceFileOrThrow(name, win1252::encode(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return name;
}

}
