#include "core/DavBibliothek.h"

#include "core/Modul.h"

namespace domv {

namespace {

class OhneBibliothek : public DavBibliothek {
public:
    explicit OhneBibliothek(const QString& grund)
        : m_grund(QStringLiteral("Die Kalender-Bibliothek kann nicht geladen werden: ") + grund)
    {
    }
    HttpAntwort anfrage(const HttpAnfrage&) override
    {
        HttpAntwort a;
        a.fehler = m_grund;
        return a;
    }
    void setZertifikatsdatei(const QString&) override {}

private:
    QString m_grund;
};

}

DavBibliothek& davBibliothek()
{
    static DavBibliothek* b = modulObjekt<DavBibliothek>(QStringLiteral("libdomv_dav.so"), "domvDavBibliothek",
                                                          [](const QString& grund) { return new OhneBibliothek(grund); });
    return *b;
}

}
