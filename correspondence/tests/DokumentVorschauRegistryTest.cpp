// The document preview that other subsystems open through the window registry:
// one preview per calling window, reused, freed with it.
#include "core/WindowRegistry.h"
#include "core/tests/GlobalStateFixture.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/TDocPreview.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace domv {
namespace {

class DokumentVorschauRegistry : public test::GlobalStateTest {};

TEST_F(DokumentVorschauRegistry, OnePreviewBesideItsCaller)
{
    QWidget haupt;
    registerCorrespondence(&haupt);
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("anleitung.txt"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Anleitung\n");
    }
    auto aufrufer = std::make_unique<QWidget>();
    aufrufer->resize(600, 400);
    aufrufer->show();
    QVariantMap f{{QStringLiteral("Dokument"), datei},
                  {QStringLiteral("Titel"), QStringLiteral("Dokumentenvorschau - Anleitung")},
                  {QStringLiteral("Aufrufer"), QVariant::fromValue<QObject*>(aufrufer.get())}};
    ASSERT_TRUE(WindowRegistry::instance().open(QStringLiteral("TDocPreview"), f, QStringLiteral("Vorschau")));
    auto* vorschau = aufrufer->findChild<TDocPreview*>();
    ASSERT_NE(vorschau, nullptr);
    EXPECT_EQ(vorschau->Dokument, datei);
    EXPECT_EQ(vorschau->windowTitle(), QStringLiteral("Dokumentenvorschau - Anleitung"));
    ASSERT_TRUE(WindowRegistry::instance().open(QStringLiteral("TDocPreview"), f, QStringLiteral("Vorschau")));
    EXPECT_EQ(aufrufer->findChildren<TDocPreview*>().size(), 1);
    vorschau->close();
}

}
}
