#include "crm/KalenderBibliothek.h"

#include "core/Modul.h"
#include "crm/DavKlient.h"

namespace domv {

namespace {

// Stands in when the module cannot be loaded: the calendar shows each
// appointment once, and the synchronisation stops with the reason before it
// writes anything.
class OhneKalenderBibliothek : public KalenderBibliothek {
public:
    explicit OhneKalenderBibliothek(const QString& grund)
        : m_grund(QStringLiteral("Die Bibliothek der Terminserien und iCalendar-Daten kann nicht geladen werden: ") + grund)
    {
    }
    bool istSerie(const QString&) override { return false; }
    bool serieLesen(const QString&, TerminSerie&) override { return false; }
    QString serieSchreiben(const TerminSerie&) override { return {}; }
    QString ausnahmeHinzufuegen(const QString& text, const QDateTime&) override { return text; }
    std::optional<QList<QDateTime>> vorkommen(const QDateTime&, qint64, const QString&, const QDate&, const QDate&) override
    {
        return std::nullopt;
    }
    bool serieGueltig(const TerminSerie&, const QDateTime&) override { return false; }
    QString serieNormal(const QString& serie) override { return serie.trimmed(); }
    std::optional<KalenderEreignis> ereignisLesen(const QByteArray&) override { throw DavFehler(m_grund); }
    QByteArray ereignisSchreiben(const KalenderEreignis&, const QByteArray&, const QDateTime&) override
    {
        throw DavFehler(m_grund);
    }
    QList<std::pair<QString, QDate>> aufgabenLesen(const QByteArray&) override { throw DavFehler(m_grund); }
    QByteArray aufgabeSchreiben(const KalenderAufgabe&, const QDateTime&) override { throw DavFehler(m_grund); }

private:
    QString m_grund;
};

}

KalenderBibliothek& kalenderBibliothekAus(const QString& datei)
{
    return *modulObjekt<KalenderBibliothek>(datei, "domvKalenderBibliothek",
                                            [](const QString& grund) { return new OhneKalenderBibliothek(grund); });
}

KalenderBibliothek& kalenderBibliothek()
{
    // Loaded once and kept to the end of the process, as libical with it.
    static KalenderBibliothek& b = kalenderBibliothekAus(QStringLiteral("libdomv_kalender.so"));
    return b;
}

}
