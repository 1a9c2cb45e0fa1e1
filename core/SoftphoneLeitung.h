#pragma once
#include "core/Telephony.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace domv {

class TcpVerbindung;

// The telephony line on this platform: a SIP softphone running on this PC (Debian's
// baresip) steered through its TCP control module (ctrl_tcp) on 127.0.0.1. Commands
// and events are JSON objects, each framed as a netstring ("<length>:<bytes>,").
// The line devices are the softphone's accounts (its "reginfo"), in its order;
// dialling goes out on the chosen account, and the incoming calls of that account
// are reported as the telephony events of the program (offered with the caller's
// number, connected, disconnected, idle). Events reach the program from the event
// loop, never from inside a command.
class SoftphoneLeitung final : public TelefonLeitung {
public:
    static constexpr int kStandardSteuerport = 4444;

    SoftphoneLeitung();
    ~SoftphoneLeitung() override;

    int initialisieren(const QString& anwendung, AnrufRueckruf rueckruf, QString* fehler) override;
    void herunterfahren() override;
    QString geraetName(int geraet) const override;
    bool oeffnen(int geraet, QString* fehler) override;
    void schliessen() override;
    bool offen() const override { return m_offen >= 0; }
    bool waehlen(int geraet, const QString& nummer, QString* fehler) override;
    bool annehmen(quintptr anruf, QString* fehler) override;
    void setSteuerport(int port) override { m_port = port > 0 && port < 65536 ? port : kStandardSteuerport; }

    // One command of the control module with its parameter; its answer text, or
    // no value with the reason in *fehler (not connected, refused, no answer in time).
    std::optional<QString> steuern(const QString& kommando, const QString& parameter, QString* fehler);

    // The caller's number in a peer's address ("sip:0301234@host;user=phone" →
    // "0301234", "tel:+49-30-1234" → "+49-30-1234"); the user part as it is when it
    // holds letters ("anonymous").
    static QString nummerAusAdresse(const QString& adresse);
    // The accounts in the answer to "reginfo" (the address of each "sip:" line).
    static QStringList kontenAusListe(const QString& liste);
    // Frames a message as a netstring; and takes the complete ones off the front of
    // puffer (a broken frame empties it).
    static QByteArray netstring(const QByteArray& inhalt);
    static QList<QByteArray> netstringsLesen(QByteArray& puffer);

private:
    bool verbinden(QString* fehler);
    void empfangen(const QByteArray& daten);
    void ereignis(const QJsonObject& e);
    void melden(const Anrufereignis& e);

    int m_port = kStandardSteuerport;
    std::unique_ptr<TcpVerbindung> m_verbindung;
    QByteArray m_puffer;
    QStringList m_konten;
    int m_offen = -1;
    AnrufRueckruf m_rueckruf;
    // Answers by their token while a command waits for its own.
    QHash<QString, QJsonObject> m_antworten;
    int m_token = 0;
    // The incoming calls of the open account, by the softphone's call id.
    QHash<QString, quintptr> m_anrufe;
    quintptr m_naechsterAnruf = 1;
    // Lets queued events of a line that is gone fall away.
    std::shared_ptr<bool> m_lebt = std::make_shared<bool>(true);
};

}
