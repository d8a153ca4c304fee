#pragma once

#include <QImage>
#include <QString>

// What the item detail and the stock editor ask of the picture store, which sits above the
// catalogue; the application shell connects it.
class StockPictures {
public:
    virtual ~StockPictures() = default;
    // Stock picture `name` from the cache or the picture server; a null image when there is
    // none (the placeholder included).
    virtual QImage picture(const QString& name) = 0;
    // Deletes stock picture `name` on the picture server and in the cache.
    virtual void remove(const QString& name) = 0;
    // Keeps `picture` in the cache as stock picture `name` and uploads it scaled into
    // `maxWidth` × `maxHeight`; returns when the upload has ended (a failure is only logged).
    virtual void upload(const QImage& picture, const QString& name, int maxWidth,
                        int maxHeight) = 0;
};
