#include "receivables/UeberweisungsAuswahl.h"
#include "core/DisplayFormat.h"
#include "core/TVarsRoutines.h"
#include "core/db/Dataset.h"

#include <QSet>

namespace domv::UeberweisungsAuswahl {

namespace {

QString feld(const Dataset& ds, int row, const char* name)
{
    const QVariant v = ds.value(row, QLatin1String(name));
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString betragText(double betrag, const QString& geldsymbol)
{
    return formatFloat(QStringLiteral("#,##0.00 "), betrag) + geldsymbol;
}

bool leer(const Dataset& ds, int row, std::initializer_list<const char*> felder)
{
    for (const char* f : felder)
        if (feld(ds, row, f).isEmpty())
            return true;
    return false;
}

// The orders a run keeps going with: the dataset's rows with DRUCKEN "J".
QList<int> gewaehlt(const Dataset& ds)
{
    QList<int> rows;
    for (int r = 0; r < ds.recordCount(); ++r)
        if (feld(ds, r, "DRUCKEN") == u"J")
            rows << r;
    return rows;
}

} // namespace

QStringList spaltenTitel()
{
    return {QStringLiteral("Datum"), QStringLiteral("Neu"), QStringLiteral("Empfänger"), QStringLiteral("Betrag"), QString(),
            QStringLiteral("Verwendungszweck"), QStringLiteral("Konto (Empf.)"), QStringLiteral("BLZ (Empf.)"), QString()};
}

QStringList zeile(const Dataset& ds, int row)
{
    const QDate datum = ds.value(row, QStringLiteral("DATUM")).toDate();
    // A row without house or account (NULL) reads as 0 and has no prefix.
    const QString praefix = TVarsRoutines::UeberweisungsPraefix(ds.value(row, QStringLiteral("ONR")).toInt(),
                                                                ds.value(row, QStringLiteral("KNR")).toInt());
    return {datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
            feld(ds, row, "DRUCKEN"),
            feld(ds, row, "EMPF"),
            formatFloat(QStringLiteral("#,##0.00"), ds.value(row, QStringLiteral("BETRAG")).toDouble()),
            feld(ds, row, "WSYMBOL"),
            praefix + ds.value(row, QStringLiteral("VZWECK1")).toString(),
            feld(ds, row, "EMPFKONTO"),
            feld(ds, row, "EMPFBLZ"),
            QString::number(ds.value(row, QStringLiteral("ANR")).toInt())};
}

int anr(const QStringList& zeile) { return zeile.value(kSpalten - 1).toInt(); }

void laden(const Dataset& ds, QList<QStringList>& unten, QList<QStringList>& oben)
{
    unten.clear();
    oben.clear();
    for (int r = 0; r < ds.recordCount(); ++r)
        (feld(ds, r, "DRUCKEN") == u"J" ? unten : oben).append(zeile(ds, r));
}

int uebernehmen(Dataset& ds, const QList<int>& anrUnten)
{
    ds.fetchAll();
    for (int r = 0; r < ds.recordCount(); ++r) {
        ds.setCurrentRow(r);
        if (feld(ds, r, "DRUCKEN") == u"N")
            continue;
        ds.edit();
        ds.setValue(QStringLiteral("DRUCKEN"), QStringLiteral("N"));
        ds.post();
    }
    int gefunden = 0;
    for (int nr : anrUnten) {
        if (!ds.locate(QStringLiteral("ANR"), nr))
            continue;
        ds.edit();
        ds.setValue(QStringLiteral("DRUCKEN"), QStringLiteral("J"));
        ds.post();
        ++gefunden;
    }
    if (ds.recordCount() > 0)
        ds.first();
    return gefunden;
}

QString unvollstaendigText(const QString& empf, double betrag, const QString& geldsymbol)
{
    return QStringLiteral("Eine Überweisung ist unvollständig (") + empf + QStringLiteral(" = ") + betragText(betrag, geldsymbol)
        + QStringLiteral("). DTA nicht möglich.") + QStringLiteral("\r\r")
        + QStringLiteral("Verschieben Sie die Überweisung in die obere Liste oder klicken Sie \"Zurück\" ")
        + QStringLiteral("und füllen Sie die Überweisung vollständig aus.");
}

QString ohneZuordnungFrage(const QString& empf, double betrag, const QString& geldsymbol)
{
    return QStringLiteral("Es gibt Überweisungen ohne Objekt- und Sachkontonummer Zuordnung (") + empf + u' '
        + betragText(betrag, geldsymbol) + QStringLiteral("). Möchten Sie fortfahren?") + QStringLiteral("\r\r")
        + QStringLiteral("(Wenn Sie nicht mit dem Bankingmodul arbeiten, ")
        + QStringLiteral("klicken Sie \"Ja\" um die DTA-Datei zu erstellen (Sammler wird nicht im Online-Banking Modul "
                         "gebucht), ansonsten \"Nein\" und \"Zurück-Bearbeiten\", ")
        + QStringLiteral("um die Objekt/Sachkontonummern nachträglich zuzuordnen)");
}

Pruefung VollstaendigkeitPruefen(Dataset& ds, const QString& geldsymbol, bool sepa)
{
    ds.fetchAll();
    const QList<int> rows = gewaehlt(ds);
    auto betrag = [&ds](int r) { return ds.value(r, QStringLiteral("BETRAG")).toDouble(); };
    for (int r : rows) {
        const bool unvollstaendig = sepa ? leer(ds, r, {"AGEBERIBAN", "AGEBERBIC", "EMPFIBAN", "EMPFBIC"})
                                         : leer(ds, r, {"AGEBERBLZ", "AGEBERKONTO", "EMPFBLZ", "EMPFKONTO"});
        if (unvollstaendig)
            return {Pruefung::Unvollstaendig, unvollstaendigText(feld(ds, r, "EMPF"), betrag(r), geldsymbol)};
    }
    Query q(ds.database(), QStringLiteral("select count(*) as anz from konten where ONR=:IONR and KNR=:IKNR"));
    for (int r : rows) {
        q.bind(QStringLiteral("IONR"), ds.value(r, QStringLiteral("ONR")));
        q.bind(QStringLiteral("IKNR"), ds.value(r, QStringLiteral("KNR")));
        q.exec();
        const int anz = q.next() ? q.value(0).toInt() : 0;
        q.close();
        if (anz <= 0)
            return {Pruefung::OhneZuordnung, ohneZuordnungFrage(feld(ds, r, "EMPF"), betrag(r), geldsymbol)};
    }
    return {};
}

void StapelLoeschen(Database& db, const QList<int>& anrUnten)
{
    Query q(db, QStringLiteral("delete from AUFTRAG where ANR=:ANR"));
    for (int nr : QSet<int>(anrUnten.begin(), anrUnten.end())) {
        q.bind(QStringLiteral("ANR"), nr);
        q.exec();
    }
}

}
