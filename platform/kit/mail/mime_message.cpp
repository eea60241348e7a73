// The GMime half of the e-mail writer, built as a module of its own (libqv_mail_mime.so) that
// mail_draft.cpp loads on the first message: GMime and the GLib, GIO and GPGME libraries under
// it then cost a program that writes no e-mail nothing at start-up.
#include <gmime/gmime.h>

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/kit/mail/mail_draft.h"

namespace qv::mail {
namespace {

// Owning pointers for the GLib and GMime objects used here.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

struct DateTimeUnref {
    void operator()(GDateTime* date) const { g_date_time_unref(date); }
};
struct FormatOptionsFree {
    void operator()(GMimeFormatOptions* options) const { g_mime_format_options_free(options); }
};

void initGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

void requireUtf8(std::string_view text, const char* what) {
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        throw MailError(std::string("the e-mail ") + what + " is not valid UTF-8 text");
    }
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The recipients one by one. Windows mail programs separate them with ";", MIME with ",";
// both count, except inside a quoted display name ("Kowalski; Jan" <jan@firma.pl>).
std::vector<std::string> splitRecipients(std::string_view to) {
    std::vector<std::string> recipients;
    std::string current;
    bool quoted = false;
    for (std::size_t i = 0; i < to.size(); ++i) {
        char c = to[i];
        if (c == '"' && (i == 0 || to[i - 1] != '\\')) {
            quoted = !quoted;
        }
        if ((c == ';' || c == ',') && !quoted) {
            recipients.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    recipients.push_back(std::move(current));
    std::erase_if(recipients, [](const std::string& r) { return isBlank(r); });
    return recipients;
}

// Each recipient must be an address: one that is not would otherwise be dropped unseen.
void addRecipients(GMimeMessage* message, const std::string& to) {
    requireUtf8(to, "recipient");
    InternetAddressList* list = g_mime_message_get_addresses(message, GMIME_ADDRESS_TYPE_TO);
    for (const std::string& recipient : splitRecipients(to)) {
        GPtr<InternetAddressList> parsed(internet_address_list_parse(nullptr, recipient.c_str()));
        if (!parsed || internet_address_list_length(parsed.get()) == 0) {
            throw MailError("the e-mail recipient \"" + recipient + "\" is not an address");
        }
        // Display names with Polish letters are encoded in UTF-8, not in whatever narrower
        // character set would hold them.
        for (int i = 0; i < internet_address_list_length(parsed.get()); ++i) {
            internet_address_set_charset(internet_address_list_get_address(parsed.get(), i),
                                         "utf-8");
        }
        internet_address_list_append(list, parsed.get());
    }
}

GPtr<GMimeDataWrapper> contentOf(std::string_view bytes) {
    GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
    return GPtr<GMimeDataWrapper>(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
}

GPtr<GMimeObject> htmlPart(const std::string& html) {
    requireUtf8(html, "body");
    GPtr<GMimeTextPart> part(g_mime_text_part_new_with_subtype("html"));
    g_mime_text_part_set_charset(part.get(), "utf-8");
    g_mime_part_set_content(GMIME_PART(part.get()), contentOf(html).get());
    g_mime_part_set_content_encoding(GMIME_PART(part.get()),
                                     GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    return GPtr<GMimeObject>(GMIME_OBJECT(part.release()));
}

// A parameter whose value is written in UTF-8 (RFC 2231) when it is not plain ASCII.
void setUtf8Parameter(GMimeParamList* list, const char* name, const std::string& value) {
    g_mime_param_list_set_parameter(list, name, value.c_str());
    g_mime_param_set_charset(g_mime_param_list_get_parameter(list, name), "utf-8");
}

GPtr<GMimeObject> attachmentPart(const MailAttachment& attachment, bool inlined = false) {
    requireUtf8(attachment.fileName, "attachment name");
    std::string type =
        attachment.contentType.empty() ? "application/octet-stream" : attachment.contentType;
    GPtr<GMimeContentType> contentType(g_mime_content_type_parse(nullptr, type.c_str()));
    if (!contentType) {
        throw MailError("the attachment's content type \"" + type + "\" is not understood");
    }
    GPtr<GMimeContentDisposition> disposition(g_mime_content_disposition_new());
    g_mime_content_disposition_set_disposition(
        disposition.get(), inlined ? GMIME_DISPOSITION_INLINE : GMIME_DISPOSITION_ATTACHMENT);
    if (!attachment.fileName.empty()) {
        setUtf8Parameter(g_mime_content_type_get_parameters(contentType.get()), "name",
                         attachment.fileName);
        setUtf8Parameter(g_mime_content_disposition_get_parameters(disposition.get()), "filename",
                         attachment.fileName);
    }
    GPtr<GMimePart> part(g_mime_part_new());
    g_mime_object_set_content_type(GMIME_OBJECT(part.get()), contentType.get());
    g_mime_object_set_content_disposition(GMIME_OBJECT(part.get()), disposition.get());
    g_mime_part_set_content(part.get(), contentOf(attachment.bytes).get());
    g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_BASE64);
    if (inlined) {
        requireUtf8(attachment.contentId, "content id");
        g_mime_object_set_content_id(GMIME_OBJECT(part.get()), attachment.contentId.c_str());
    }
    return GPtr<GMimeObject>(GMIME_OBJECT(part.release()));
}

// The HTML part, or the HTML part with the pictures it shows in a multipart/related.
GPtr<GMimeObject> shownBodyOf(const MailDraft& draft) {
    if (draft.inlineParts.empty()) {
        return htmlPart(draft.htmlBody);
    }
    GPtr<GMimeMultipart> related(g_mime_multipart_new_with_subtype("related"));
    g_mime_multipart_add(related.get(), htmlPart(draft.htmlBody).get());
    for (const MailAttachment& part : draft.inlineParts) {
        if (part.contentId.empty()) {
            throw MailError("an inline part of the e-mail has no content id");
        }
        g_mime_multipart_add(related.get(), attachmentPart(part, true).get());
    }
    g_mime_content_type_set_parameter(g_mime_object_get_content_type(GMIME_OBJECT(related.get())),
                                      "type", "text/html");
    return GPtr<GMimeObject>(GMIME_OBJECT(related.release()));
}

// The HTML body (with its inline pictures) followed by the attachments, in a multipart/mixed even
// when there are none: inside a multipart the body ends exactly where it ends, while as a message's
// only part it would gain a final line break.
GPtr<GMimeObject> bodyOf(const MailDraft& draft) {
    GPtr<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
    g_mime_multipart_add(mixed.get(), shownBodyOf(draft).get());
    for (const MailAttachment& attachment : draft.attachments) {
        g_mime_multipart_add(mixed.get(), attachmentPart(attachment).get());
    }
    return GPtr<GMimeObject>(GMIME_OBJECT(mixed.release()));
}

GPtr<GMimeMessage> messageOf(const MailDraft& draft) {
    GPtr<GMimeMessage> message(g_mime_message_new(TRUE));
    addRecipients(message.get(), draft.to);
    requireUtf8(draft.subject, "subject");
    g_mime_message_set_subject(message.get(), draft.subject.c_str(), "utf-8");
    std::unique_ptr<GDateTime, DateTimeUnref> now(g_date_time_new_now_local());
    g_mime_message_set_date(message.get(), now.get());
    g_mime_object_set_header(GMIME_OBJECT(message.get()), "X-Unsent", "1", nullptr);
    g_mime_message_set_mime_part(message.get(), bodyOf(draft).get());
    return message;
}

// The message as it goes on disk; the stream owns the bytes.
GPtr<GMimeStream> serialise(GMimeMessage* message) {
    std::unique_ptr<GMimeFormatOptions, FormatOptionsFree> options(g_mime_format_options_new());
    g_mime_format_options_set_newline_format(options.get(), GMIME_NEWLINE_FORMAT_DOS);
    g_mime_format_options_set_param_encoding_method(options.get(),
                                                    GMIME_PARAM_ENCODING_METHOD_RFC2231);
    GPtr<GMimeStream> stream(g_mime_stream_mem_new());
    if (g_mime_object_write_to_stream(GMIME_OBJECT(message), options.get(), stream.get()) < 0) {
        throw MailError("the e-mail message could not be formatted");
    }
    return stream;
}

}  // namespace

// The message, formatted, in `bytes`; on a MailError its text in `error` and false. Nothing
// thrown crosses into the program that loaded the module.
extern "C" __attribute__((visibility("default"))) bool qvFormatMailDraft(const MailDraft& draft,
                                                                         std::string& bytes,
                                                                         std::string& error) {
    try {
        initGMime();
        GPtr<GMimeMessage> message = messageOf(draft);
        GPtr<GMimeStream> stream = serialise(message.get());
        message.reset();
        GByteArray* data = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
        bytes.assign(reinterpret_cast<const char*>(data->data), data->len);
        return true;
    } catch (const MailError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace qv::mail
