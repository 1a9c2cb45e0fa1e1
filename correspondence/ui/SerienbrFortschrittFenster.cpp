#include "correspondence/ui/SerienbrFortschrittFenster.h"
#include "core/ui/TSerienbrSplashForm.h"

#include <QApplication>

namespace domv {

SerienbrFortschrittFenster::SerienbrFortschrittFenster(QWidget* parent)
    : m_fenster(new TSerienbrSplashForm(parent))
{
    SerienbrSplashForm = m_fenster;
}

SerienbrFortschrittFenster::~SerienbrFortschrittFenster()
{
    m_fenster->hide();
    delete m_fenster;
}

void SerienbrFortschrittFenster::starten(int gesamt, const QString& ueberschrift)
{
    m_fenster->setUeberschrift(ueberschrift);
    m_fenster->setGesamt(gesamt);
    m_fenster->setStatus(QString());
    m_fenster->show();
    QApplication::processEvents();
}

void SerienbrFortschrittFenster::schritt(const QString& status, bool weiter)
{
    m_fenster->setStatus(status);
    if (weiter)
        m_fenster->weiter();
    QApplication::processEvents();
}

bool SerienbrFortschrittFenster::abgebrochen()
{
    QApplication::processEvents();
    return m_fenster->Abbruch;
}

}
