#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace platform {

// The banner-advertising layer. There is no ad network here: the app draws a house banner at
// the bottom centre while `visible` holds, in the smart size smartBannerHeight() gives.
class BannerAds : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    Q_PROPERTY(QString adUnitId READ adUnitId NOTIFY adUnitIdChanged)
    Q_PROPERTY(int showCount READ showCount NOTIFY visibleChanged)
    QML_ELEMENT
    QML_UNCREATABLE("The app provides the banner layer")
public:
    explicit BannerAds(QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    QString adUnitId() const { return m_adUnitId; }
    // How many times a banner was put up.
    int showCount() const { return m_showCount; }

    void setAdUnitId(const QString &adUnitId);
    // Full width, anchored at the bottom centre. Showing while shown keeps the one banner.
    Q_INVOKABLE void showBanner();
    Q_INVOKABLE void hideBanner();

    // Height in layout units for a screen of the given height in layout units.
    Q_INVOKABLE static int smartBannerHeight(int screenHeightInLayoutUnits);

signals:
    void visibleChanged();
    void adUnitIdChanged();

private:
    QString m_adUnitId;
    bool m_visible = false;
    int m_showCount = 0;
};

} // namespace platform
