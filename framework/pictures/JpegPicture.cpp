#include "JpegPicture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include <jpeglib.h>

namespace {

// Far beyond any picture of the window, and small enough that the decoded image can be allocated.
constexpr unsigned long long kMaxPixels = 1ULL << 26;

// libjpeg ends a fatal fault by calling error_exit, which must not return. A C++ exception must not pass
// through libjpeg's C frames, so error_exit jumps back to the step below that started the work; only
// trivially destructible locals live in those steps, and all state they touch is kept in Decoder.
struct Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf resume{};
    char message[JMSG_LENGTH_MAX]{};
    bool created = false;

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() {
        if (created) {
            jpeg_destroy_decompress(&info);
        }
    }
};

extern "C" {

static void jumpOut(j_common_ptr info) {
    Decoder* decoder = static_cast<Decoder*>(info->client_data);
    (*info->err->format_message)(info, decoder->message);
    std::longjmp(decoder->resume, 1);
}

// Warnings about damaged data would go to stderr; the damage shows in the picture instead.
static void stayQuiet(j_common_ptr) {}
}

bool readHeader(Decoder* decoder, const QByteArray* bytes) {
    decoder->info.err = jpeg_std_error(&decoder->errors);
    decoder->errors.error_exit = jumpOut;
    decoder->errors.output_message = stayQuiet;
    decoder->info.client_data = decoder;
    if (setjmp(decoder->resume) != 0) {
        return false;
    }
    jpeg_create_decompress(&decoder->info);
    decoder->created = true;
    jpeg_mem_src(&decoder->info, reinterpret_cast<const unsigned char*>(bytes->constData()),
                 static_cast<unsigned long>(bytes->size()));
    return jpeg_read_header(&decoder->info, TRUE) == JPEG_HEADER_OK;
}

bool readRows(Decoder* decoder, QImage* image) {
    if (setjmp(decoder->resume) != 0) {
        return false;
    }
    jpeg_decompress_struct* info = &decoder->info;
    info->out_color_space = JCS_RGB;
    info->scale_num = info->scale_denom = 1;
    jpeg_start_decompress(info);
    if (info->output_width != static_cast<JDIMENSION>(image->width()) ||
        info->output_height != static_cast<JDIMENSION>(image->height()) || info->output_components != 3) {
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info->output_scanline));
        if (jpeg_read_scanlines(info, &row, 1) != 1) {
            return false;
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

JpegPicture::JpegPicture(QByteArray bytes) : bytes_(std::move(bytes)) {
    Decoder decoder;
    if (!readHeader(&decoder, &bytes_)) {
        throw std::runtime_error(std::string("JPEG header: ") +
                                 (decoder.message[0] != '\0' ? decoder.message : "no image"));
    }
    const jpeg_decompress_struct& info = decoder.info;
    const bool colour =
        info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB);
    const bool grey = info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE;
    if (!colour && !grey) {
        throw std::runtime_error("JPEG header: colour layout that cannot be shown as RGB");
    }
    if (static_cast<unsigned long long>(info.image_width) * info.image_height > kMaxPixels) {
        throw std::runtime_error("JPEG header: picture too large");
    }
    size_ = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
}

const QImage& JpegPicture::image() const {
    if (image_.isNull()) {
        QImage decoded(size_, QImage::Format_RGB888);
        if (decoded.isNull()) {
            return image_;
        }
        Decoder decoder;
        if (!readHeader(&decoder, &bytes_) || !readRows(&decoder, &decoded)) {
            // What the damage kept from being decoded is grey; the rows before it stay.
            const int decodedRows =
                std::min(static_cast<int>(decoder.info.output_scanline), decoded.height());
            for (int y = decodedRows; y < decoded.height(); ++y) {
                std::memset(decoded.scanLine(y), 128, static_cast<std::size_t>(decoded.bytesPerLine()));
            }
        }
        image_ = std::move(decoded);
    }
    return image_;
}
