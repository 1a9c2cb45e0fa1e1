#include "masterdata/ui/TViewForm.h"
#include "core/TVars.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace domv {

TViewForm::TViewForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewForm"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_label = new QLabel(m_scroll);
    m_label->setObjectName(QStringLiteral("Image1"));
    m_scroll->setWidget(m_label);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_scroll);
    const QRect schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    QSize minimum(511, 323);
    if (schirm.width() < 551 || schirm.height() < 383)
        minimum = QSize(schirm.width() - 40, schirm.height() - 60);
    setMinimumSize(minimum);
    setMaximumSize(2048, 2048);
    resize(std::max(minimum.width(), schirm.width() - 60), std::max(minimum.height(), schirm.height() - 100));
    TVars::ApplyVistaLook(this);
}

void TViewForm::setBild(const QPixmap& bild)
{
    m_bild = bild;
    m_label->setPixmap(bild);
    m_label->resize(bild.size());
}

void TViewForm::zeigen(QWidget* parent, const QPixmap& bild, const QString& beschreibung, const QSize& groesse)
{
    TViewForm f(parent);
    f.setBild(bild);
    f.setWindowTitle(beschreibung);
    if (groesse.isValid())
        f.resize(groesse);
    f.exec();
}

}
