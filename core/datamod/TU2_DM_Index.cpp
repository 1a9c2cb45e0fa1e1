// The price-index files beside the database and their memory tables.
#include "core/TVars.h"
#include "core/datamod/TU2_DM.h"

#include <QDir>
#include <QFile>

namespace domv {

const QString TU2_DM::kIndexVPI = QStringLiteral("INDEXMIETEN_VPI.csv");
const QString TU2_DM::kIndexAlt = QStringLiteral("INDEXMIETEN_ALTEINDICES.csv");
const QString TU2_DM::kIndexBasis = QStringLiteral("INDEXMIETEN_BASISJAHR.csv");

QString TU2_DM::indexVPIDatei(int basisjahr)
{
    return QStringLiteral("INDEXMIETEN_VPI_%1.csv").arg(basisjahr);
}

namespace indexdatei {

enum class Art { VPI, Alt, Basis };

// A figure as the files write it: decimal comma or point, whatever the locale.
bool zahl(QString t, double& wert)
{
    t = t.trimmed();
    if (t.isEmpty())
        return false;
    t.replace(u',', u'.');
    bool ok = false;
    wert = t.toDouble(&ok);
    return ok;
}

bool ganzzahl(const QString& t, int& wert)
{
    bool ok = false;
    wert = t.trimmed().toInt(&ok);
    return ok;
}

// One line into the table; false when it cannot be read (nothing appended).
bool zeileLesen(Dataset& ds, Art art, const QString& zeile)
{
    if (art == Art::VPI) {
        int jahr = 0, monat = 0;
        double wert = 0.0;
        if (!TU2_DM::VPIZeileLesen(zeile, jahr, monat, wert))
            return false;
        ds.append();
        ds.setValue(QStringLiteral("JAHR"), jahr);
        ds.setValue(QStringLiteral("MONAT"), monat);
        ds.setValue(QStringLiteral("WERT"), wert);
        ds.post();
        return true;
    }
    int jahr = 0;
    if (zeile.size() < 6 || !ganzzahl(zeile.left(4), jahr))
        return false;
    const QString rest = zeile.mid(5);
    int monat = 0;
    QList<double> werte;
    QString teil = rest;
    if (art != Art::Basis) {
        const qsizetype p = rest.indexOf(u';');
        if (p < 0 || !ganzzahl(rest.left(p), monat) || monat < 1 || monat > 12)
            return false;
        teil = rest.mid(p + 1);
    }
    if (art == Art::VPI) {
        double w = 0.0;
        if (!zahl(teil, w))
            return false;
        werte << w;
    } else {
        const QStringList felder = teil.split(u';');
        const int hoechstens = art == Art::Alt ? 8 : 9;
        if (felder.size() > hoechstens)
            return false;
        for (const QString& f : felder) {
            double w = 0.0;
            if (!zahl(f, w))
                return false;
            werte << w;
        }
    }
    ds.append();
    ds.setValue(QStringLiteral("JAHR"), jahr);
    if (art == Art::VPI) {
        ds.setValue(QStringLiteral("MONAT"), monat);
        ds.setValue(QStringLiteral("WERT"), werte[0]);
    } else {
        if (art == Art::Alt)
            ds.setValue(QStringLiteral("MONAT"), monat);
        for (int k = 1; k <= 8; ++k)
            ds.setValue(QStringLiteral("WERT%1").arg(k), 0.0);
        if (art == Art::Basis)
            ds.setValue(QStringLiteral("VPI"), 0.0);
        // The values ended by ";" fill the columns in order, the last one of the
        // line goes to the last column.
        for (int i = 0; i + 1 < werte.size(); ++i)
            ds.setValue(QStringLiteral("WERT%1").arg(i + 1), werte[i]);
        ds.setValue(art == Art::Alt ? QStringLiteral("WERT8") : QStringLiteral("VPI"), werte.last());
    }
    ds.post();
    return true;
}

QStringList felderVon(Art art)
{
    QStringList f{QStringLiteral("JAHR")};
    if (art != Art::Basis)
        f << QStringLiteral("MONAT");
    if (art == Art::VPI)
        return f << QStringLiteral("WERT");
    for (int k = 1; k <= 8; ++k)
        f << QStringLiteral("WERT%1").arg(k);
    if (art == Art::Basis)
        f << QStringLiteral("VPI");
    return f;
}

// Empties the table and loads the file; false when missing or a line was skipped.
bool dateiLaden(Dataset& ds, Art art, const QString& pfad, bool& vorhanden)
{
    ds.close();
    ds.defineFields(felderVon(art));
    ds.open();
    QFile f(pfad);
    vorhanden = f.open(QIODevice::ReadOnly);
    if (!vorhanden)
        return false;
    bool alles = true;
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    for (QByteArray z : zeilen) {
        if (z.endsWith('\r'))
            z.chop(1);
        if (z.trimmed().isEmpty())
            continue;
        if (!zeileLesen(ds, art, QString::fromLatin1(z)))
            alles = false;
    }
    if (!ds.isEmpty())
        ds.first();
    return alles;
}

}



bool TU2_DM::VPIZeileLesen(const QString& zeile, int& jahr, int& monat, double& wert)
{
    if (zeile.size() < 6 || !indexdatei::ganzzahl(zeile.left(4), jahr))
        return false;
    const QString rest = zeile.mid(5);
    const qsizetype p = rest.indexOf(u';');
    return p >= 0 && indexdatei::ganzzahl(rest.left(p), monat) && monat >= 1 && monat <= 12 && indexdatei::zahl(rest.mid(p + 1), wert);
}

bool TU2_DM::LoadIndexTables(int& LastYear, int& LastMonth, const QString& ordner)
{
    QString pfad = ordner.isEmpty() ? (Vars ? Vars->DatenPfad : QString()) : ordner;
    if (!pfad.isEmpty() && !pfad.endsWith(u'/'))
        pfad += u'/';
    LastYear = 0;
    LastMonth = 0;
    bool ok = true;
    bool vorhanden = false;
    const std::tuple<Dataset*, indexdatei::Art, QString> dateien[] = {{&Index_Basis_dxMemData, indexdatei::Art::Basis, kIndexBasis},
                                                           {&Index_Alt_dxMemData, indexdatei::Art::Alt, kIndexAlt},
                                                           {&Index_VPI_dxMemData, indexdatei::Art::VPI, kIndexVPI}};
    for (const auto& [ds, art, name] : dateien) {
        ok = indexdatei::dateiLaden(*ds, art, pfad + name, vorhanden) && ok;
        if (!vorhanden)
            return false;
    }
    // The series on older bases: a file the firm left half-read must not keep
    // the adjustment list from opening, so its lines do not count for the result.
    IndexVPIAeltereBasen.close();
    IndexVPIAeltereBasen.defineFields({QStringLiteral("BASISJAHR"), QStringLiteral("JAHR"), QStringLiteral("MONAT"), QStringLiteral("WERT")});
    IndexVPIAeltereBasen.open();
    const QDir dir(pfad.isEmpty() ? QStringLiteral(".") : pfad);
    for (const QString& name : dir.entryList({QStringLiteral("INDEXMIETEN_VPI_*.csv")}, QDir::Files, QDir::Name)) {
        bool zahl = false;
        const int basisjahr = name.mid(16, 4).toInt(&zahl);
        QFile f(dir.filePath(name));
        if (!zahl || name != indexVPIDatei(basisjahr) || !f.open(QIODevice::ReadOnly))
            continue;
        for (QByteArray z : f.readAll().split('\n')) {
            int j = 0, m = 0;
            double w = 0.0;
            if (!VPIZeileLesen(QString::fromLatin1(z.trimmed()), j, m, w))
                continue;
            IndexVPIAeltereBasen.append();
            IndexVPIAeltereBasen.setValue(QStringLiteral("BASISJAHR"), basisjahr);
            IndexVPIAeltereBasen.setValue(QStringLiteral("JAHR"), j);
            IndexVPIAeltereBasen.setValue(QStringLiteral("MONAT"), m);
            IndexVPIAeltereBasen.setValue(QStringLiteral("WERT"), w);
            IndexVPIAeltereBasen.post();
        }
    }
    const Dataset& vpi = Index_VPI_dxMemData;
    for (int r = 0; r < vpi.recordCount(); ++r) {
        const int j = vpi.value(r, QStringLiteral("JAHR")).toInt();
        const int m = vpi.value(r, QStringLiteral("MONAT")).toInt();
        if (j > LastYear) {
            LastYear = j;
            LastMonth = m;
        } else if (j == LastYear && m > LastMonth) {
            LastMonth = m;
        }
    }
    return ok;
}

}
