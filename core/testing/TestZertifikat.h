#pragma once
#include <QString>

namespace domv::test {

// A self-signed certificate for 127.0.0.1/localhost with its key ("key.pem")
// beside it in the folder of zertifikat, made with openssl unless it is already
// there. False with the tool's error text in fehler.
bool testZertifikatErzeugen(const QString& zertifikat, QString& fehler);

}
