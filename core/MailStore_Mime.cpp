// The message parts of the mail store that need GMime, read by the mail library.
#include "core/MailBibliothek.h"
#include "core/MailStore.h"

namespace domv::MailStore {

Kopf kopfLesen(const QByteArray& nachricht)
{
    return mailBibliothek().kopfLesen(nachricht);
}

Inhalt inhaltLesen(const QByteArray& nachricht)
{
    return mailBibliothek().inhaltLesen(nachricht);
}

}
