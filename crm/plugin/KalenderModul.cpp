// The entry point of the calendar library (libdomv_kalender): repeat rules and
// iCalendar objects with libical.
#include "crm/plugin/KalenderModul.h"

namespace domv::kalendermodul {
namespace {

class Modul : public KalenderBibliothek {
public:
    bool istSerie(const QString& text) override { return kalendermodul::istSerie(text); }
    bool serieLesen(const QString& text, TerminSerie& serie) override { return kalendermodul::serieLesen(text, serie); }
    QString serieSchreiben(const TerminSerie& serie) override { return kalendermodul::serieSchreiben(serie); }
    QString ausnahmeHinzufuegen(const QString& text, const QDateTime& vorkommen) override
    {
        return kalendermodul::ausnahmeHinzufuegen(text, vorkommen);
    }
    std::optional<QList<QDateTime>> vorkommen(const QDateTime& beginn, qint64 dauerSek, const QString& serie,
                                              const QDate& von, const QDate& bis) override
    {
        return kalendermodul::vorkommen(beginn, dauerSek, serie, von, bis);
    }
    bool serieGueltig(const TerminSerie& serie, const QDateTime& beginn) override
    {
        return kalendermodul::serieGueltig(serie, beginn);
    }
    QString serieNormal(const QString& serie) override { return kalendermodul::serieNormal(serie); }
    std::optional<KalenderEreignis> ereignisLesen(const QByteArray& ical) override
    {
        return kalendermodul::ereignisLesen(ical);
    }
    QByteArray ereignisSchreiben(const KalenderEreignis& e, const QByteArray& bisher, const QDateTime& jetzt) override
    {
        return kalendermodul::ereignisSchreiben(e, bisher, jetzt);
    }
    QList<std::pair<QString, QDate>> aufgabenLesen(const QByteArray& ical) override
    {
        return kalendermodul::aufgabenLesen(ical);
    }
    QByteArray aufgabeSchreiben(const KalenderAufgabe& a, const QDateTime& jetzt) override
    {
        return kalendermodul::aufgabeSchreiben(a, jetzt);
    }
};

}
}

extern "C" Q_DECL_EXPORT domv::KalenderBibliothek* domvKalenderBibliothek()
{
    static domv::kalendermodul::Modul modul;
    return &modul;
}
