#include "masterdata/DatenImport.h"

#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "core/db/Win1252.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cmath>
#include <vector>
#include <ibase.h>
#include <iconv.h>

Q_LOGGING_CATEGORY(lcDatenImport, "domv.import")

namespace domv::DatenImport {

const QStringList& trennzeichenListe()
{
    static const QStringList liste = {
        QStringLiteral("Enter"), QStringLiteral("Tabulator"), QStringLiteral(", Komma"),
        QStringLiteral("; Strichpunkt"), QStringLiteral(": Doppelpunkt"), QStringLiteral(". Punkt"),
        QStringLiteral("! Ausrufezeichen"), QStringLiteral("& Und"), QStringLiteral("# Raute"),
        QStringLiteral("% Prozent"), QStringLiteral("$ Dollar"), QStringLiteral("* Sternchen"),
        QStringLiteral("+ Plus"), QStringLiteral("- Minus"), QStringLiteral("/ Querstrich"),
        QStringLiteral("\\ Backslash"), QStringLiteral("@ Klammeraffe"), QStringLiteral("| Strich")};
    return liste;
}

QChar TrennzeichenZeichen(const QString& eintrag)
{
    if (eintrag == QLatin1String("Enter"))
        return u'\r';
    if (eintrag == QLatin1String("Tabulator"))
        return u'\t';
    return eintrag.isEmpty() ? QChar(u',') : eintrag.front();
}

QString dekodieren(const QByteArray& bytes, bool dos)
{
    if (!dos)
        return win1252::decode(bytes);
    // glibc's converter for code page 850; every byte has a character there.
    iconv_t cd = iconv_open("UTF-16LE", "CP850");
    if (cd == iconv_t(-1))
        throw Fehler(QStringLiteral("Die Umwandlung der DOS-Umlaute steht auf diesem System nicht zur Verfügung."));
    QByteArray out(bytes.size() * 2 + 2, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* o = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == size_t(-1)) {
            // Not expected for a single-byte code page: keep the byte as '?' and go on.
            ++in;
            --inLeft;
            *o++ = '?';
            *o++ = 0;
            outLeft -= 2;
        }
    }
    iconv_close(cd);
    const qsizetype n = (o - out.data()) / 2;
    return QString(reinterpret_cast<const QChar*>(out.constData()), n);
}

Leser::Leser(QString text, const Format& format)
    : m_text(std::move(text))
    , m_format(format)
{
}

bool Leser::naechster(QStringList& felder)
{
    const QChar feld = m_format.feld;
    const QChar satz = m_format.satz;
    // "Enter" ends a record at a carriage return, and at a line feed standing alone
    // (files written on other systems).
    const bool zeilen = satz == u'\r';
    auto satzEnde = [&](QChar c) { return c == satz || (zeilen && c == u'\n'); };
    const qsizetype n = m_text.size();
    m_offen = false;
    while (m_pos < n) {
        felder.clear();
        ++m_nummer;
        // The line feed of a CR LF line end (or one standing alone before the record).
        if (zeilen && m_pos < n && m_text[m_pos] == u'\n')
            ++m_pos;
        const QChar* t = m_text.constData();
        // The field's text up to the next separator, taken as one piece.
        const auto bisTrenner = [&](QString& wert) {
            const qsizetype anfang = m_pos;
            while (m_pos < n && t[m_pos] != feld && !satzEnde(t[m_pos]))
                ++m_pos;
            if (m_pos > anfang)
                wert.append(t + anfang, m_pos - anfang);
        };
        QString wert;
        bool leer = true;
        bool ende = false;
        while (!ende) {
            wert = QString();
            if (m_pos < n && t[m_pos] == u'"') {
                leer = false;
                ++m_pos;
                bool geschlossen = false;
                while (m_pos < n) {
                    const qsizetype anfang = m_pos;
                    while (m_pos < n && t[m_pos] != u'"')
                        ++m_pos;
                    if (m_pos > anfang)
                        wert.append(t + anfang, m_pos - anfang);
                    if (m_pos >= n)
                        break;
                    ++m_pos;
                    if (m_pos < n && t[m_pos] == u'"') {
                        wert += u'"';
                        ++m_pos;
                        continue;
                    }
                    geschlossen = true;
                    break;
                }
                if (!geschlossen)
                    m_offen = true;
                // Text after the closing quote up to the next separator belongs to the field.
                bisTrenner(wert);
            } else {
                bisTrenner(wert);
            }
            if (!wert.isEmpty())
                leer = false;
            felder << wert;
            if (m_pos >= n) {
                ende = true;
            } else if (satzEnde(m_text[m_pos])) {
                ++m_pos;
                ende = true;
            } else {
                ++m_pos; // field separator
                leer = false;
            }
        }
        if (!leer)
            return true;
        // An empty line (the file's final line end) is no record.
    }
    felder.clear();
    return false;
}

QList<QStringList> vorschau(const QByteArray& anfang, const Format& format)
{
    Leser leser(dekodieren(anfang.left(kVorschauBytes), format.dos), format);
    QList<QStringList> zeilen;
    QStringList felder;
    while (zeilen.size() < kVorschauZeilen && leser.naechster(felder)) {
        if (felder.size() > kVorschauSpalten)
            felder = felder.mid(0, kVorschauSpalten);
        zeilen << felder;
    }
    return zeilen;
}

QStringList zielfelder(const Dataset& ziel)
{
    QStringList namen;
    for (int i = 1; i < ziel.columnCount(); ++i)
        namen << ziel.headerData(i, Qt::Horizontal).toString();
    return namen;
}

Fehler::Fehler(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{
}

namespace {

// A column of the target as the catalogue describes it.
struct Spalte {
    int typ = 0;
    int laenge = 0; // characters of a text column
    int skala = 0;  // a numeric column's scale (-2: two decimals)
};

QHash<QString, Spalte> spalten(Dataset& ziel)
{
    Dataset cat(ziel.database(), QStringLiteral("ImportSpalten"),
                QStringLiteral("select trim(rf.RDB$FIELD_NAME) as N, f.RDB$FIELD_TYPE as T, f.RDB$CHARACTER_LENGTH as L, "
                               "f.RDB$FIELD_SCALE as S "
                               "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                               "where rf.RDB$RELATION_NAME = :TAB"));
    cat.setParam(QStringLiteral("TAB"), ziel.table().toUpper());
    cat.open();
    cat.fetchAll();
    QHash<QString, Spalte> s;
    for (int r = 0; r < cat.recordCount(); ++r)
        s.insert(cat.value(r, QStringLiteral("N")).toString().trimmed().toUpper(),
                 {cat.value(r, QStringLiteral("T")).toInt(), cat.value(r, QStringLiteral("L")).toInt(),
                  cat.value(r, QStringLiteral("S")).toInt()});
    return s;
}

QString abgelehnt(int satz, const QString& feld, const QString& grund)
{
    return QStringLiteral("Datensatz %1: Der Wert für das Feld \"%2\" %3.\rDer Import wurde abgebrochen; von dieser Datei wurde nichts übernommen.")
        .arg(satz)
        .arg(feld, grund);
}

// The text of a field as the column takes it; throws Fehler when it does not fit.
QVariant wert(const QString& text, const Spalte& s, int satz, const QString& feld)
{
    if (text.isEmpty())
        return {};
    switch (s.typ) {
    case 14: // char
    case 37: // varchar
        if (s.laenge > 0 && text.size() > s.laenge)
            throw Fehler(abgelehnt(satz, feld, QStringLiteral("ist länger als %1 Zeichen").arg(s.laenge)));
        return text;
    case 7:
    case 8:
    case 16: {
        // The column's range, checked here: the engine would refuse a larger
        // number in its own words (a 20-digit customer number).
        const double grenze = s.typ == 7 ? 32767.0 : s.typ == 8 ? 2147483647.0 : 9223372036854775807.0;
        const double skala = std::pow(10.0, -s.skala);
        const auto imBereich = [&](double d) {
            if (std::fabs(d) * skala >= grenze)
                throw Fehler(abgelehnt(satz, feld,
                                       QStringLiteral("ist zu groß (höchstens %1)")
                                           .arg(QLocale(QLocale::German).toString(grenze / skala, 'f', s.skala < 0 ? -s.skala : 0))));
        };
        bool ok = false;
        const QString t = text.trimmed();
        const qlonglong v = t.toLongLong(&ok);
        if (ok) {
            imBereich(double(v));
            return v;
        }
        const double d = QLocale(QLocale::German).toDouble(t, &ok);
        if (ok) {
            imBereich(d);
            return d;
        }
        // Digits alone that no 64-bit number holds.
        static const QRegularExpression ziffern(QStringLiteral("^[+-]?\\d+$"));
        if (ziffern.match(t).hasMatch())
            imBereich(grenze * 10.0);
        throw Fehler(abgelehnt(satz, feld, QStringLiteral("ist keine Zahl")));
    }
    case 10:
    case 27: {
        bool ok = false;
        const double d = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
        if (!ok)
            throw Fehler(abgelehnt(satz, feld, QStringLiteral("ist keine Zahl")));
        return d;
    }
    case 12:
    case 35: {
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            throw Fehler(abgelehnt(satz, feld, QStringLiteral("ist kein Datum (TT.MM.JJJJ)")));
        return d;
    }
    default:
        return text;
    }
}

// The field of the user's file whose value a key clash is about: the engine
// names the key's table, columns and values ("… on table "KONTEN" - Problematic
// key value is ("ONR" = 0, "KNR" = 5)"). In the target's table the paired field
// of that column; in a table one of its rules writes (the creditor account of a
// contact) a paired field holding the clashing value. Empty when the clash is
// in a key the import drew itself, or the engine does not say.
QString schluesselFeld(Dataset& ziel, const QStringList& gepaart, const DbError& e, QString* wert)
{
    static const QRegularExpression schluessel(QStringLiteral("on table \"([A-Z0-9_$]+)\".*key value is \\((.*)\\)"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression paar(QStringLiteral("\"([A-Z0-9_$]+)\"\\s*=\\s*('[^']*'|[^,)]+)"));
    const QRegularExpressionMatch m = schluessel.match(e.message());
    if (!m.hasMatch())
        return {};
    const bool eigene = m.captured(1).compare(ziel.table(), Qt::CaseInsensitive) == 0;
    for (auto it = paar.globalMatch(m.captured(2)); it.hasNext();) {
        const QRegularExpressionMatch p = it.next();
        QString v = p.captured(2).trimmed();
        if (v.startsWith(u'\'') && v.endsWith(u'\'') && v.size() >= 2)
            v = v.mid(1, v.size() - 2);
        for (const QString& f : gepaart) {
            if ((eigene && f.compare(p.captured(1), Qt::CaseInsensitive) != 0) || ziel.value(f).toString().trimmed() != v)
                continue;
            *wert = v;
            return f;
        }
    }
    return {};
}

// A row the database refused: the German reason with the record and, where the
// engine names it, the field (its label in the wizard); the engine's text is logged.
QString abgelehntVonDatenbank(Dataset& ziel, const QStringList& gepaart, int satz, const DbError& e)
{
    qCWarning(lcDatenImport).noquote() << "record" << satz << "refused:" << e.message();
    const QStringList namen = ziel.fieldNames();
    const auto label = [&](const QString& spalte) {
        for (int i = 0; i < namen.size(); ++i)
            if (namen[i].compare(spalte, Qt::CaseInsensitive) == 0)
                return ziel.headerData(i, Qt::Horizontal).toString();
        return QString();
    };
    const auto ende = [&](const QString& grund) {
        return QStringLiteral("Datensatz %1: %2\rDer Import wurde abgebrochen; von dieser Datei wurde nichts übernommen.")
            .arg(satz)
            .arg(grund);
    };
    if (e.isKeyViolation()) {
        QString wert;
        if (const QString f = schluesselFeld(ziel, gepaart, e, &wert); !f.isEmpty())
            return ende(QStringLiteral("Der Wert %1 im Feld \"%2\" ist schon vergeben.").arg(wert, label(f)));
        // A key of another table (a rule's row) names no field of the wizard's.
        static const QRegularExpression tabelle(QStringLiteral("on table \"([A-Z0-9_$]+)\""));
        if (const QRegularExpressionMatch t = tabelle.match(e.message());
            t.hasMatch() && t.captured(1).compare(ziel.table(), Qt::CaseInsensitive) != 0)
            return ende(QStringLiteral("Ein Datensatz mit demselben Schlüssel ist schon vorhanden."));
    }
    static const QRegularExpression spalteImText(QStringLiteral("\"([A-Z0-9_$]+)\"(?:\\.\"([A-Z0-9_$]+)\")?"));
    QString feld;
    for (auto it = spalteImText.globalMatch(e.message()); it.hasNext() && feld.isEmpty();) {
        const QRegularExpressionMatch m = it.next();
        const QString spalte = m.captured(2).isEmpty() ? m.captured(1) : m.captured(2);
        feld = label(spalte);
    }
    const QString wo = feld.isEmpty() ? QString() : QStringLiteral(" (Feld \"%1\")").arg(feld);
    QString grund;
    if (e.isKeyViolation())
        grund = QStringLiteral("Ein Datensatz mit demselben Schlüssel%1 ist schon vorhanden.").arg(wo);
    else if (e.hasCode(isc_arith_except) || e.hasCode(isc_numeric_out_of_range))
        grund = QStringLiteral("Eine Zahl%1 ist zu groß für die Datenbank.").arg(wo);
    else if (e.hasCode(isc_string_truncation))
        grund = QStringLiteral("Ein Text%1 ist zu lang für die Datenbank.").arg(wo);
    else if (e.hasCode(isc_not_valid))
        grund = QStringLiteral("Ein Pflichtfeld%1 ist leer oder ein Wert ist nicht zulässig.").arg(wo);
    else
        grund = QStringLiteral("Die Datenbank hat den Datensatz%1 abgelehnt (Fehlercode %2).")
                    .arg(wo)
                    .arg(e.codes().empty() ? 0L : e.codes().back());
    return ende(grund);
}

// Numbers that name an account or a house are never negative.
bool nichtNegativ(const QString& feld)
{
    return feld.compare(QLatin1String("LIEFKNR"), Qt::CaseInsensitive) == 0 || feld.compare(QLatin1String("ONR"), Qt::CaseInsensitive) == 0;
}

}

int importieren(Dataset& ziel, const QByteArray& datei, const Format& format, const QVector<int>& zuordnung,
                const Ziel& art)
{
    Database& db = ziel.database();
    const QHash<QString, Spalte> spaltenInfo = spalten(ziel);
    const QStringList namen = ziel.fieldNames();
    const QString schluessel = art.eigentuemer ? QStringLiteral("EIGNR") : QStringLiteral("KNR");
    const QString generator = art.eigentuemer ? QStringLiteral("EIGADR_EIGNR_GEN") : QStringLiteral("LIEFERAN_KNR_GEN");
    // Per target field its column description and label, looked up once for all records.
    std::vector<Spalte> spalteJeFeld;
    std::vector<bool> nummer;
    QStringList labels;
    for (int i = 0; i < namen.size(); ++i) {
        spalteJeFeld.push_back(spaltenInfo.value(namen[i].toUpper()));
        nummer.push_back(nichtNegativ(namen[i]));
        labels << ziel.headerData(i, Qt::Horizontal).toString();
    }
    QStringList gepaart;
    for (int i = 1; i < zuordnung.size() && i < namen.size(); ++i)
        if (zuordnung[i] >= 0)
            gepaart << namen[i];

    // This run is a savepoint of the wizard's unit: a refused value undoes only it.
    UnitOfWork lauf(db);
    // The stored records are read for the grid once the last one is written.
    Dataset::Stapel stapel(ziel);
    Leser leser(dekodieren(datei, format.dos), format);
    QStringList felder;
    int zeilen = 0;
    bool kopf = true;
    try {
        while (leser.naechster(felder)) {
            if (leser.offenesAnfuehrungszeichen())
                throw Fehler(QStringLiteral("Datensatz %1: Ein Feld beginnt mit einem Anführungszeichen, das bis zum Ende der "
                                            "Datei nicht geschlossen wird.\rDer Import wurde abgebrochen; von dieser Datei "
                                            "wurde nichts übernommen.")
                                 .arg(leser.nummer()));
            if (kopf) {
                kopf = false;
                continue;
            }
            ziel.append();
            for (int i = 1; i < zuordnung.size() && i < namen.size(); ++i) {
                const int quelle = zuordnung[i];
                if (quelle < 0 || quelle >= felder.size())
                    continue;
                const QVariant v = wert(felder[quelle], spalteJeFeld[size_t(i)], leser.nummer(), labels[i]);
                if (nummer[size_t(i)] && v.isValid() && v.toDouble() < 0)
                    throw Fehler(abgelehnt(leser.nummer(), labels[i], QStringLiteral("ist negativ; eine Nummer ist 0 oder größer")));
                ziel.setValue(namen[i], v);
            }
            ziel.setValue(schluessel, db.genId(generator));
            if (!art.eigentuemer && !art.kategorie.isEmpty())
                ziel.setValue(QStringLiteral("BRANCHE"), art.kategorie);
            try {
                ziel.post();
            } catch (const DbError& e) {
                throw Fehler(abgelehntVonDatenbank(ziel, gepaart, leser.nummer(), e));
            }
            ++zeilen;
        }
    } catch (...) {
        if (ziel.isEditing())
            ziel.cancel();
        throw; // the guard undoes the rows of this run
    }
    stapel.lesen();
    lauf.commit();
    return zeilen;
}

}
