#pragma once
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/datamod/TU2_DM.h"
#include "core/testing/TestSupport.h"
#include "receivables/tests/SollstellungslaufFixture.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace domv::test {

// Answers every GET with one body and status.
struct VPIServer {
    QTcpServer server;
    QByteArray body;
    int status = 200;
    VPIServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (!s->peek(4096).contains("\r\n\r\n"))
                        return;
                    s->readAll();
                    s->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found") + "\r\nContent-Type: text/csv\r\nContent-Length: "
                             + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/fileadmin/user_upload/download/domvira/INDEXMIETEN_VPI.csv").arg(server.serverPort()); }
};

// House 2 with one unit whose tenant Maier (account 100100) has an index-rent
// contract on the consumer price index (rate of change, reference 1/2021) and a
// rent of 500.00 from 2012; the price-index files lie in a folder of the test.
class IndexmieteTest : public SollstellungslaufTest {
protected:
    std::unique_ptr<TU2_DM> u2;
    QTemporaryDir ordner;
    QTemporaryDir benutzer;
    QString altUserDaten;
    QString altDatenPfad;

    void SetUp() override
    {
        SollstellungslaufTest::SetUp();
        altUserDaten = UserDatenPfad;
        UserDatenPfad = benutzer.path() + u'/';
        altDatenPfad = Vars->DatenPfad;
        u2 = std::make_unique<TU2_DM>(db());
        U2_DM = u2.get();
        sollhaus(2);
        einheit(2, 1, QStringLiteral("EG links"));
        mieterDaten(2, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Maier")}, {QStringLiteral("BVNAME"), QStringLiteral("Anna")},
                                {QStringLiteral("IM_ISINDEXMIETE"), QStringLiteral("J")}, {QStringLiteral("IM_INDEX"), 0},
                                {QStringLiteral("IM_PROZ_SCHWELLE"), QStringLiteral("J")}, {QStringLiteral("IM_PROZMETHODE"), QStringLiteral("J")},
                                {QStringLiteral("IM_DIFF"), 10.0}, {QStringLiteral("IM_ERREICHEN"), QStringLiteral("J")},
                                {QStringLiteral("IM_MONAT"), 1}, {QStringLiteral("IM_JAHR"), 2021}});
        staffel(2, 100100, 1, {{QDate(2012, 1, 1), 500.0}});
        db().commitRetaining();
        Vars->LoadVZArten(2, db());
        Vars->AktONR = 2;
        // The statistics office's open data: a closed port here, never the internet.
        statistikSetzen(QStringLiteral("http://127.0.0.1:9/genesis"));
    }
    static void statistikSetzen(const QString& adresse)
    {
        IniFile(AppPaths::installationIni()).writeString(QStringLiteral("Service"), QStringLiteral("VPIStatistik"), adresse);
    }
    void TearDown() override
    {
        u2->IBDataSetBewIndexmiete.close();
        U2_DM = nullptr;
        u2.reset();
        statistikSetzen({});
        UserDatenPfad = altUserDaten;
        Vars->DatenPfad = altDatenPfad;
        SollstellungslaufTest::TearDown();
    }

    QString pfad(const QString& name) const { return ordner.path() + u'/' + name; }
    void datei(const QString& name, const QByteArray& text) const
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The consumer price index 2006-2022 on base 2015, with or without its header line.
    static QByteArray vpi2015(bool mitKopf = false)
    {
        QFile f(testdataDir() + QStringLiteral("/vpi/vpi_de_2015eq100_monthly_2006-2022.csv"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray t = f.readAll();
        if (!mitKopf)
            t = t.mid(t.indexOf('\n') + 1);
        return t;
    }
    // The three files, the fixed two empty.
    void dateienMitVPI(const QByteArray& vpi = vpi2015())
    {
        datei(TU2_DM::kIndexBasis, {});
        datei(TU2_DM::kIndexAlt, {});
        datei(TU2_DM::kIndexVPI, vpi);
    }
};

}
