#pragma once

// The seven club tables (filled in by the table engine).
class Database {
public:
};
