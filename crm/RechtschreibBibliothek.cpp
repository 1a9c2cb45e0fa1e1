#include "crm/RechtschreibBibliothek.h"

#include "core/Modul.h"

namespace domv {

namespace {

class OhneRechtschreibBibliothek : public RechtschreibBibliothek {
public:
    explicit OhneRechtschreibBibliothek(const QString& grund)
        : m_grund(QStringLiteral("Die Rechtschreibprüfung kann nicht geladen werden: ") + grund)
    {
    }
    std::unique_ptr<Woerterbuch> oeffnen(const QByteArray&, const QByteArray&) override { return nullptr; }
    QString grund() const override { return m_grund; }

private:
    QString m_grund;
};

}

RechtschreibBibliothek& rechtschreibBibliothek()
{
    // Loaded once and kept to the end of the process, as Hunspell with it.
    static RechtschreibBibliothek* b = modulObjekt<RechtschreibBibliothek>(
        QStringLiteral("libdomv_rechtschreibung.so"), "domvRechtschreibBibliothek",
        [](const QString& grund) { return new OhneRechtschreibBibliothek(grund); });
    return *b;
}

}
