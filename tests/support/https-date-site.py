#!/usr/bin/python3
"""https-date-site.py ADDRESS CERT KEY [cached]

An HTTPS site on ADDRESS, port 443, that answers HEAD and GET with an empty
200 whose Date is this process's clock (run it under faketime to give it a
clock of its own). Connections stay open between requests, as a real site's
do. With "cached" every answer also carries "Age: 30", as one from a cache.
"""
import http.server
import ssl
import sys

address, cert, key = sys.argv[1:4]
cached = sys.argv[4:] == ["cached"]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_HEAD(self):
        # send_response stamps the Date from the clock, in whole seconds.
        self.send_response(200)
        if cached:
            self.send_header("Age", "30")
        self.send_header("Content-Length", "0")
        self.end_headers()

    do_GET = do_HEAD

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer((address, 443), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
