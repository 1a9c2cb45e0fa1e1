#include "core/NetzBibliothek.h"

#include "core/Modul.h"

namespace domv {

namespace {

// Without the module nothing connects, listens or arrives.
class OhneVerbindung : public TcpVerbindung {
public:
    Zustand zustand() const override { return Zustand::Getrennt; }
    QString gegenstelleName() const override { return {}; }
    QString gegenstelleAdresse() const override { return {}; }
    bool binden(const QString&) override { return false; }
    void verbinden(const QString&, quint16) override {}
    qint64 schreiben(const QByteArray&) override { return -1; }
    void leeren() override {}
    qint64 ausstehend() const override { return 0; }
    bool warteGeschrieben(int) override { return false; }
    void abbrechen() override {}
    void setBeiVerbunden(std::function<void()>) override {}
    void setBeiFehler(std::function<void()>) override {}
    void setBeiGetrennt(std::function<void()>) override {}
    void setBeiEmpfang(std::function<void(const QByteArray&)>) override {}
    bool warteVerbunden(int) override { return false; }
    bool warteGelesen(int) override { return false; }
};

class OhneLauscher : public TcpLauscher {
public:
    explicit OhneLauscher(QString grund)
        : m_grund(std::move(grund))
    {
    }
    bool lauschen(const QString&, quint16) override { return false; }
    bool lauscht() const override { return false; }
    void schliessen() override {}
    QString fehlerText() const override { return m_grund; }
    void setBeiEmpfang(std::function<void(const QString&, const QByteArray&)>) override {}

private:
    QString m_grund;
};

class OhneBibliothek : public NetzBibliothek {
public:
    explicit OhneBibliothek(const QString& grund)
        : m_grund(QStringLiteral("Die Netzwerk-Bibliothek kann nicht geladen werden: ") + grund)
    {
    }
    std::optional<Erreichbarkeit> erreichbarkeit() override { return std::nullopt; }
    std::optional<QByteArray> abrufen(const QUrl&, int, bool, QString& fehler) override
    {
        fehler = m_grund;
        return std::nullopt;
    }
    QString eigeneIPv4Adresse() override { return {}; }
    std::unique_ptr<TcpVerbindung> tcpVerbindung() override { return std::make_unique<OhneVerbindung>(); }
    std::unique_ptr<TcpLauscher> tcpLauscher() override { return std::make_unique<OhneLauscher>(m_grund); }

private:
    QString m_grund;
};

NetzBibliothek* laden()
{
    return modulObjekt<NetzBibliothek>(QStringLiteral("libdomv_netz.so"), "domvNetzBibliothek",
                                       [](const QString& grund) { return ohneNetzBibliothek(grund).release(); });
}

}

std::unique_ptr<NetzBibliothek> ohneNetzBibliothek(const QString& grund)
{
    return std::make_unique<OhneBibliothek>(grund);
}

NetzBibliothek& netzBibliothek()
{
    // Loaded once and kept to the end of the process, as the libraries it brings.
    static NetzBibliothek* b = laden();
    return *b;
}

}
