#include "core/ui/MassAuswahl.h"

#include <QApplication>
#include <QPixmap>
#include <gtest/gtest.h>

#include <functional>

using namespace domv;

namespace {

QStringList haeuser(int n, const QString& langer = {})
{
    QStringList h;
    for (int i = 1; i <= n; ++i)
        h << QStringLiteral("%1 Haus %2, Lindenstraße %3").arg(i, 3, 10, QLatin1Char('0')).arg(i).arg(i * 7);
    if (!langer.isEmpty())
        h << langer;
    return h;
}

// The hint of a box shown with these items in this form.
QSize gezeigt(QComboBox& box, const QStringList& texte, const std::function<void(QComboBox&)>& form)
{
    box.addItems(texte);
    if (form)
        form(box);
    box.show();
    return box.sizeHint();
}

}

// Boxes share what one of them measured only for the same items and form:
// each measures as a plain box of its own items and form.
TEST(MassAuswahl, MeasuresAsAPlainBoxOfItsItemsAndForm)
{
    const std::function<void(QComboBox&)> formen[] = {
        {},
        [](QComboBox& b) {
            QFont f = b.font();
            f.setPointSizeF(f.pointSizeF() * 1.6);
            b.setFont(f);
        },
        [](QComboBox& b) { b.setEditable(true); },
        [](QComboBox& b) { b.setMinimumContentsLength(60); },
        [](QComboBox& b) {
            QPixmap p(16, 16);
            p.fill(Qt::red);
            b.setItemIcon(0, QIcon(p));
        },
        [](QComboBox& b) { b.setFrame(false); },
    };
    const QStringList listen[] = {haeuser(100), haeuser(100, QStringLiteral("101 Ein sehr langer Name eines Hauses, Am Rande der Stadt 1")),
                                  haeuser(3)};
    // Twice: the second round finds each measured.
    for (int runde = 0; runde < 2; ++runde)
        for (const QStringList& texte : listen)
            for (size_t f = 0; f < std::size(formen); ++f) {
                QComboBox schlicht;
                MassAuswahl box;
                EXPECT_EQ(gezeigt(box, texte, formen[f]), gezeigt(schlicht, texte, formen[f]))
                    << "round " << runde << ", " << texte.size() << " items, form " << f;
            }
}

// As a plain box: the hint taken at the first show stays when items come later,
// and a new font measures anew.
TEST(MassAuswahl, KeepsItsFirstHintUntilItsFontChanges)
{
    const QString lang = QStringLiteral("Ein sehr langer Name eines Hauses, Am Rande der Stadt 1");
    QComboBox schlicht;
    MassAuswahl box;
    for (QComboBox* b : {static_cast<QComboBox*>(&schlicht), static_cast<QComboBox*>(&box)}) {
        gezeigt(*b, haeuser(5), {});
        b->addItem(lang);
    }
    EXPECT_EQ(box.sizeHint(), schlicht.sizeHint());
    QComboBox frisch;
    EXPECT_LT(box.sizeHint().width(), gezeigt(frisch, haeuser(5, lang), {}).width());

    QFont f = box.font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    schlicht.setFont(f);
    box.setFont(f);
    EXPECT_EQ(box.sizeHint(), schlicht.sizeHint());
    QComboBox gross;
    gross.setFont(f);
    EXPECT_EQ(box.sizeHint(), gezeigt(gross, haeuser(5, lang), {}));
}
