#include "app/app.h"

int main(int argc, char** argv) {
  return zg::app::Main(argc, argv);
}
