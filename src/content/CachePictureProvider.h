#pragma once

#include <QQuickAsyncImageProvider>
#include <memory>

class PictureDownloads;

// Serves "image://cache/<kind><name>" (the name percent-encoded, optionally followed by
// "?company=<folder>") from the current company's device cache. A
// missing picture is downloaded once, however many screens ask for it at the same time, cached
// and served; a failed download serves the placeholder and is not cached. Files are read and
// downloads waited for on worker threads, never on the UI thread.
class CachePictureProvider : public QQuickAsyncImageProvider {
public:
    CachePictureProvider();
    ~CachePictureProvider() override;

    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

private:
    std::shared_ptr<PictureDownloads> m_downloads;
};
