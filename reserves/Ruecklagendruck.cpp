#include "reserves/Ruecklagendruck.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportOutput.h"

#include <QDir>

#include <QLocale>
#include <cmath>

namespace domv::Ruecklagendruck {

namespace {
QString kurz(const QDate& d) { return QLocale(QLocale::German).toString(d, QStringLiteral("dd.MM.yyyy")); }

// One term per ticked item; item 1's term has no leading blank, the others have
// one; the last " +" (two characters) goes before the closing bracket.
QString ausdruck(const std::array<bool, 6>& haken, const QString& muster)
{
    QString s;
    for (int n = 1; n <= 6; ++n)
        if (haken[size_t(n - 1)])
            s += (n == 1 ? QString() : QStringLiteral(" ")) + muster.arg(n) + QStringLiteral(" +");
    if (s.isEmpty())
        return {};
    s.chop(2);
    return u'(' + s + u')';
}

// The rows of dxMemDataRL as one row: the owner the band prints.
class ZeileDesEigentuemers : public report::ReportDataSource {
public:
    explicit ZeileDesEigentuemers(const report::ReportRows& rows)
        : m_rows(rows)
    {
    }
    QStringList fieldNames() const override { return m_rows.fieldNames(); }
    int rowCount() const override { return m_row >= 0 ? 1 : 0; }
    QVariant value(int, const QString& field) const override { return m_row >= 0 ? m_rows.value(m_row, field) : QVariant(); }
    void positionieren(const QVariant& knr)
    {
        m_row = -1;
        for (int r = 0; r < m_rows.rowCount(); ++r)
            if (m_rows.value(r, QStringLiteral("KNR")).toInt() == knr.toInt())
                m_row = r;
    }

private:
    const report::ReportRows& m_rows;
    int m_row = -1;
};
}

QString berichtTyp(RLDruckart art, int land)
{
    switch (art) {
    case RLDruckart::Bescheinigung:
        return QStringLiteral("TEinzRueckLBeschDlg");
    case RLDruckart::Einzeln:
        return land == 1 ? QStringLiteral("TEinzRueckLBGHNEUDlg") : QStringLiteral("TEinzRueckLDlg");
    case RLDruckart::Abrechnung:
        break;
    }
    return land == 1 ? QStringLiteral("TRueckLBGHNEUDlg") : QStringLiteral("TRueckLDlg");
}

QString expr1(const std::array<bool, 6>& haken) { return ausdruck(haken, QStringLiteral("RueckPosIBDataSet.POS%1")); }

QString expr2(const std::array<bool, 6>& haken)
{
    return ausdruck(haken, QStringLiteral("STRTONUM(FORMATNUMERIC('0.00', RueckPosIBDataSet.POS%1 * (ListenIBQuery.ANTEIL / "
                                          "ListenIBQuery.GesAnteil)))"));
}

Texte texte(RLDruckart art, const QString& positionsName, const QString& hausText, const QDate& von, const QDate& bis,
            const QDate& abrechnungsdatum)
{
    Texte t;
    t.erg2 = QStringLiteral("Abrechnung per ") + kurz(abrechnungsdatum);
    if (art == RLDruckart::Bescheinigung) {
        t.erg1 = QStringLiteral("Bescheinigung für die Einkommensteuerveranlagung");
        t.zeitraum = QStringLiteral("Zeitraum ") + kurz(von) + QStringLiteral(" bis ") + kurz(bis);
    } else {
        t.erg1 = positionsName + u' ' + hausText;
        t.zeitraum = QStringLiteral("Abrechnungszeitraum ") + kurz(von) + QStringLiteral(" bis ") + kurz(bis);
    }
    if (art != RLDruckart::Einzeln)
        t.titel = QStringLiteral("Rücklagen ") + hausText;
    return t;
}

void layoutAnpassen(report::ReportLayout& layout, double zufSoll, double zuf, double entn)
{
    // Whole currency units, halves away from zero.
    const auto ganz = [](double v) { return std::round(v); };
    const bool ohneZuf = ganz(zufSoll) == 0.0 && ganz(zuf) == 0.0;
    const bool ohneEntn = ganz(entn) == 0.0;
    for (int i = 1; i <= 5; ++i) {
        if (ohneZuf)
            if (report::ReportElement* e = layout.element(QStringLiteral("ZUF%1").arg(i)))
                e->visible = false;
        if (ohneEntn)
            if (report::ReportElement* e = layout.element(QStringLiteral("ENT%1").arg(i)))
                e->visible = false;
    }
}

report::ReportRows zeilen(const Dataset& ds)
{
    report::ReportRows rows(ds.fieldNames());
    for (int r = 0; r < ds.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < ds.fieldNames().size(); ++c)
            row << ds.value(r, c);
        rows.append(row);
    }
    return rows;
}

report::ReportRows buchungen(Database& db, int onr, int knrp, const QDate& von, const QDate& bis)
{
    Query q(db, QStringLiteral("select * from GET_RUECKL_BUCHUNGEN(:IONR, :IKNR, :DVON, :DBIS, :ISWDATUM)"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IKNR"), knrp);
    q.bind(QStringLiteral("DVON"), von);
    q.bind(QStringLiteral("DBIS"), bis);
    q.bind(QStringLiteral("ISWDATUM"), 1);
    q.exec();
    return report::ReportRows::fromQuery(q);
}

report::ReportBinder binder(std::shared_ptr<const Daten> daten)
{
    return [daten](report::Report& r) {
        r.setDataSource(QStringLiteral("RueckPosIBDataSet"), &daten->position);
        r.setDataSource(QStringLiteral("ListenIBQuery"), &daten->liste);
        r.setDataSource(QStringLiteral("RLBuchIBQuery"), &daten->buchungen);
        auto eigentuemer = std::make_shared<ZeileDesEigentuemers>(daten->pruefung);
        r.setDataSource(QStringLiteral("dxMemDataRL"), eigentuemer.get());
        for (const char* band : {"BAND7", "BANDEINZABR1"})
            r.onBeforePrint(QString::fromLatin1(band), [eigentuemer](report::BandPrint& b) {
                eigentuemer->positionieren(b.report.value(QStringLiteral("ListenIBQuery.KNR")));
            });
        const auto feld = [&daten](const char* f) {
            return daten->position.rowCount() > 0 ? daten->position.value(0, QString::fromLatin1(f)).toDouble() : 0.0;
        };
        layoutAnpassen(r.layout(), feld("ZUF_SOLL"), feld("ZUF"), feld("ENTN"));
    };
}

QString DateinameBereinigen(const QString& text) { return report::cleanFileNamePart(text); }

QString einzelnachweisDatei(const QString& nachweisPfad, const QString& knrstr, const QString& kbez, const QDateTime& jetzt)
{
    const QString datei = QStringLiteral("Einzel-Rücklagenabrechnung_") + DateinameBereinigen(knrstr) + u'_' + DateinameBereinigen(kbez)
        + QStringLiteral("__erstellt_am_") + jetzt.date().toString(QStringLiteral("yy-MM-dd")) + u'_'
        + jetzt.time().toString(QStringLiteral("hhmm")) + QStringLiteral(".pdf");
    return report::freeFilePath(QDir(nachweisPfad).filePath(datei));
}

QString einzelnachweisBetreff(const QString& knrstr, const QString& kbez)
{
    return QStringLiteral("Einzel-Rücklagenabrechnung ") + knrstr + u' ' + kbez;
}

std::shared_ptr<const Daten> fuerEigentuemer(const Daten& daten, int knr)
{
    auto d = std::make_shared<Daten>(daten);
    d->liste = report::ReportRows(daten.liste.fieldNames());
    const QStringList felder = daten.liste.fieldNames();
    for (int r = 0; r < daten.liste.rowCount(); ++r) {
        if (daten.liste.value(r, QStringLiteral("KNR")).toInt() != knr)
            continue;
        QVariantList row;
        for (const QString& f : felder)
            row << daten.liste.value(r, f);
        d->liste.append(row);
    }
    return d;
}

}
