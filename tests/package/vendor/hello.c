/*
 * Prints one fixed line to standard output and exits with 0.
 */
#include <stdio.h>

int main(void) {
  puts("Kestro Hello");
  return 0;
}
