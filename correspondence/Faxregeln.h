#pragma once
#include <QString>

namespace domv {

// A fax is an e-mail to the administrator's fax server: the recipient's number in
// international form, "@" and the server. These rules build the address from a
// recipients entry and read the sender's address from the sender entry.
namespace Faxregeln {

// The international form of a number's digits: a leading single "0" becomes the
// country prefix (land 2 "0043", 3 "0041", else "0049"); other numbers stay.
QString faxnummer(const QString& ziffern, int land);
// The address of an entry "… <Fax: 0221/123-45>": the digits up to ">", in
// international form, "@" and the server (one "@" whether or not the server
// starts with it); empty when the entry holds no fax number.
QString faxAdresse(const QString& eintrag, const QString& server, int land);
// The sender entry of the fax dialog.
QString absenderEintrag(const QString& name, const QString& firma, const QString& mailAbsender, const QString& faxServer);
// The address between the first " <" of a sender entry and the next ">".
QString adresseAusAbsender(const QString& absender);

}

}
