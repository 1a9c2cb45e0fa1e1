#pragma once
#include <QString>
#include <stdexcept>
#include <vector>

namespace domv {

inline const QString kMsgVerbindungUnterbrochen = QStringLiteral(
    "Die Verbindung zum Domvira Server-PC ist unterbrochen. Was bis zuletzt gespeichert wurde, bleibt erhalten; "
    "die letzte Eingabe ist nicht gespeichert.");

// Every failure of the database layer: the client's own text plus its error codes.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, std::vector<long> codes = {}, QString sqlState = {});

    const QString& message() const { return m_message; }
    const std::vector<long>& codes() const { return m_codes; }
    const QString& sqlState() const { return m_sqlState; }
    bool hasCode(long code) const;

    // A write that met another attachment's uncommitted change (at once or after
    // waiting the lock timeout) or a change committed while it waited.
    bool isLockConflict() const;
    // The connection to the server broke (server stopped, network gone, the
    // attachment ended by the server): nothing more can run on it.
    // Its message is then kMsgVerbindungUnterbrochen instead of the engine's text.
    bool isConnectionLost() const;
    static bool isConnectionLostCode(const std::vector<long>& codes);
    // A row whose primary or unique key another row holds already.
    bool isKeyViolation() const;
    // The server or file could not be reached at all.
    bool isConnectionFailure() const;

private:
    QString m_message;
    std::vector<long> m_codes;
    QString m_sqlState;
};

}
