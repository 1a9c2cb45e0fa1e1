#include "correspondence/ui/Vorschauteile.h"
#include "correspondence/Vorlagenbibliothek.h"
#include "correspondence/ui/TX.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTextCursor>
#include <QToolButton>

namespace domv::Vorschauteile {

QMenu* zoomMenue(QToolButton* knopf, QWidget* fenster, const std::function<int()>& zoom, const std::function<void(int)>& setzen)
{
    auto* menue = new QMenu(knopf);
    auto* gruppe = new QActionGroup(menue);
    for (int p : {50, 70, 100, 150, 200}) {
        QAction* a = menue->addAction(QStringLiteral("%1%").arg(p), fenster, [setzen, p] { setzen(p); });
        a->setCheckable(true);
        a->setData(p);
        gruppe->addAction(a);
    }
    knopf->setMenu(menue);
    QObject::connect(menue, &QMenu::aboutToShow, fenster, [menue, zoom] {
        for (QAction* a : menue->actions())
            a->setChecked(a->data().toInt() == zoom());
    });
    QObject::connect(knopf, &QToolButton::clicked, fenster, [menue, setzen] {
        int p = 100;
        for (QAction* a : menue->actions())
            if (a->isChecked())
                p = a->data().toInt();
        setzen(p);
    });
    return menue;
}

QScrollArea* bildRahmen(QWidget* parent, QLabel*& bild)
{
    auto* rahmen = new QScrollArea(parent);
    bild = new QLabel;
    bild->setObjectName(QStringLiteral("BildAnsicht"));
    bild->setAlignment(Qt::AlignCenter);
    rahmen->setWidget(bild);
    rahmen->setWidgetResizable(true);
    return rahmen;
}

QLabel* keineVorschau(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("Keine Vorschau für diesen Dateityp."), parent);
    l->setObjectName(QStringLiteral("KeineVorschau"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void textdateiZeigen(TX& tx, const QString& pfad, int zoom)
{
    QString fehler;
    if (!tx.LoadFile(pfad, Vorlagenbibliothek::dateiFormat(pfad), &fehler)) {
        tx.Clear();
        QTextCursor(tx.dokument().haupttext()).insertText(fehler);
    }
    tx.setZoomFactor(zoom);
    tx.Refresh();
}

}
