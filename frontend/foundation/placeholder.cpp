// Keeps the front-end library non-empty until its first module lands.
namespace krtview {
int frontend_library_version() { return 1; }
}  // namespace krtview
